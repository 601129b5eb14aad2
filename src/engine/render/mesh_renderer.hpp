#pragma once
// Draws a shared Mesh with a Material at its object's world pose.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

class MeshRenderer : public RenderComponent {
public:
    MeshRenderer() : RenderComponent(RenderKind::Mesh) {}
    MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
        : RenderComponent(RenderKind::Mesh), mesh(std::move(m)), material(std::move(mat)) {}
    // Convenience for art code: takes the mesh by value.
    MeshRenderer(Mesh m, std::shared_ptr<Material> mat)
        : MeshRenderer(std::make_shared<const Mesh>(std::move(m)), std::move(mat)) {}
    MeshRenderer(const MeshRenderer& o)  // copies share the mesh and the material
        : RenderComponent(o), mesh(o.mesh), material(o.material), castShadows(o.castShadows),
          receiveShadows(o.receiveShadows), minimumQuality(o.minimumQuality),
          maximumQuality(o.maximumQuality), receiveShadowsFromQuality(o.receiveShadowsFromQuality),
          farMesh(o.farMesh), farDistance(o.farDistance) {}

    std::shared_ptr<const Mesh> mesh;     // shared; nothing drawn when null
    std::shared_ptr<Material> material;   // shared; nothing drawn when null
    bool castShadows = true;
    bool receiveShadows = true;
    // Drawn only at this quality level or above: detail a slow device does without.
    int minimumQuality = 0;
    // Drawn only up to this level: a cheap stand-in for detail the levels above draw.
    int maximumQuality = 1 << 30;
    // Shadows looked up on it only from this level: a large surface whose
    // shadows show little spares a slow device a texture read per pixel.
    int receiveShadowsFromQuality = 0;
    // A coarser stand-in for `mesh`, drawn and cast as a shadow instead of it
    // beyond farDistance metres from the camera: on a software rasterizer each
    // triangle costs, however small it shows. The distance is for a view 720
    // pixels high with a 60 degree field of view; the renderer scales it by the
    // camera's, so what counts is how big the thing shows. Culling goes by the
    // full mesh's bounds, which the stand-in should not overstep.
    std::shared_ptr<const Mesh> farMesh;
    float farDistance = std::numeric_limits<float>::infinity();

    // A copy of the material for this renderer alone (made once, on first call).
    Material& ownMaterial();

    // World bounds, cached until the transform or the mesh changes.
    struct WorldCache {
        Mat4 matrix{1.0f};
        Vec3 center{0, 0, 0};
        float radius = 0;
        Vec3 boxMin{0, 0, 0}, boxMax{0, 0, 0};  // axis-aligned, round the transformed bounds
        bool mirrored = false;
        std::uint64_t stamp = 0;
        std::uint64_t meshVersion = 0;
        const Mesh* mesh = nullptr;
    };
    const WorldCache& world() const;

private:
    mutable WorldCache cache_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
