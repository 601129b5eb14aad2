/*
 * Gives a renderer its private material on demand and computes the world-space bounds of its mesh.
 * Both work lazily: a flag records that the material was copied, and the cached bounds are redone
 * when the transform stamp, mesh pointer or mesh version differs.
 */
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {

Material& MeshRenderer::ownMaterial() {
    if (!material) material = std::make_shared<Material>();
    if (!ownsMaterial_) {
        material = std::make_shared<Material>(*material);
        ownsMaterial_ = true;
    }
    return *material;
}

const MeshRenderer::WorldCache& MeshRenderer::world() const {
    const Transform& t = transform();
    const std::uint64_t stamp = t.changeStamp();
    const Mesh* m = mesh.get();
    if (stamp == cache_.stamp && m == cache_.mesh && (!m || m->version() == cache_.meshVersion)) return cache_;
    cache_.stamp = stamp;
    cache_.mesh = m;
    cache_.meshVersion = m ? m->version() : 0;
    cache_.matrix = t.localToWorldMatrix();
    const glm::mat3 basis(cache_.matrix);
    // Negative for an odd number of flipped axes: scale (-1, 1, 1) gives -1, while (-1, -1, 1)
    // gives +1.
    cache_.mirrored = glm::determinant(basis) < 0;
    if (m) {
        const Bounds& b = m->bounds();
        cache_.center = Vec3(cache_.matrix * Vec4(b.center(), 1.0f));
        // Uneven scale takes the largest axis: scale (1, 2, 3) turns radius 2 into 6.
        const float scale = std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
        cache_.radius = b.radius() * scale;
        // The box round the eight corners: centre plus the basis spread over the half sizes.
        const Vec3 half = b.size() * 0.5f;
        // Half sizes (1, 2, 3) turned 90 degrees about y give (3, 2, 1).
        const Vec3 extent = glm::abs(basis[0]) * half.x + glm::abs(basis[1]) * half.y + glm::abs(basis[2]) * half.z;
        cache_.boxMin = cache_.center - extent;
        cache_.boxMax = cache_.center + extent;
    }
    return cache_;
}

}  // namespace engine
