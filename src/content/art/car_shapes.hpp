#pragma once
// Shapes the car bodies are made of. Metres; x right, y up, z forward.
#include <span>

#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace art {

// A point of a car's side outline, with the body's half width there.
struct ProfilePoint {
    float z, y;
    float halfWidth;
};

// A solid whose side view is the outline (a simple polygon in z and y, any
// winding) and whose width at each outline point is 2 * halfWidth; narrower
// points pull the surface in, which gives tapered noses, tumblehome and
// canopies. White; face normals follow from flatShade().
engine::Mesh profileSolid(std::span<const ProfilePoint> outline);

// One wheel, hub at the origin, axle along x, the same from both sides:
// tyre, rim and five spokes (so a spinning wheel shows it).
engine::Mesh wheelMesh(float radius, float width, const engine::Color& tyre, const engine::Color& rim);
// The same wheel for far off: eight sides, flat spokes, 68 triangles.
engine::Mesh farWheelMesh(float radius, float width, const engine::Color& tyre, const engine::Color& rim);

}  // namespace art
