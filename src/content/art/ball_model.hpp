#pragma once
// The match ball: a football look (white panels, black pentagons) in vertex
// colours on a subdivided icosahedron, smooth-shaded.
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

// Lit and vertex-coloured.
std::shared_ptr<engine::Material> ballMaterial();

// Adds the ball's look to an object (the ball's rigid body usually); the
// renderer owns its mesh and material.
engine::MeshRenderer& addBallRenderer(engine::GameObject& ball, float radius = arena::kBallRadius);

}  // namespace art
