#pragma once
// The match ball: a football look (white panels, black pentagons) in vertex
// colours; the ball drawn is its 32 panels (panelBallMesh), the subdivided
// icosahedron (ballMesh) is the smooth-shaded reference they are checked against.
#include <memory>

#include "content/art/arena_dimensions.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace art {

// A closed sphere of `radius` metres centred on the origin. Each subdivision
// splits every triangle in four (3 gives 1,280 triangles); clamped to 1..5.
engine::Mesh ballMesh(float radius = arena::kBallRadius, int subdivisions = 3);

// The same ball by its 32 panels, each a flat fan (180 triangles), each
// triangle split in four `splits` times (0..3) towards the sphere: fewer
// triangles than ballMesh for a look as round, the panels' edges straight.
engine::Mesh panelBallMesh(float radius = arena::kBallRadius, int splits = 0);

// Lit and vertex-coloured.
std::shared_ptr<engine::Material> ballMaterial();

// Adds the ball's look to an object (the ball's rigid body usually); the
// renderer owns its mesh and material.
engine::MeshRenderer& addBallRenderer(engine::GameObject& ball, float radius = arena::kBallRadius);

}  // namespace art
