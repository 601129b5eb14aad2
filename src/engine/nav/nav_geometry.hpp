#pragma once
// The triangles a navigation mesh is baked from: the static colliders of a
// scene or of one object's tree, turned into world-space triangles.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class GameObject;
class Scene;

struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle
    // Endless planes, kept aside: they become quads over the others' extent.
    struct Plane {
        Vec3 point;
        Vec3 normal;
    };
    std::vector<Plane> planes;

    std::size_t triangleCount() const { return indices.size() / 3; }
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // A collider's shape where it stands now (planes go to `planes`).
    void addCollider(const Collider& c);
    // The extent of the triangles; false when there are none.
    bool bounds(Vec3& min, Vec3& max) const;
};

// Whether a collider stands still and blocks: enabled, solid, on no rigid
// body (of its object or a parent) and not on the UI layer.
bool isStaticNavCollider(const Collider& c);

// The static colliders of the scene's active objects, or of root and its
// active descendants (root itself is taken even while inactive, so an
// arena can be baked before it is shown).
NavGeometry collectNavGeometry(const Scene& scene);
NavGeometry collectNavGeometry(const GameObject& root);

}  // namespace engine
