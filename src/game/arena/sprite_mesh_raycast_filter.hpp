#pragma once
// Makes an on-screen image react only to touches on its visible shape: a
// touch counts when it falls in a triangle of the image's sprite mesh, not on
// the transparent corners of its rectangle. The UI asks it through the
// hit-test hook; meshes are read once per sprite into a process-wide cache.
#include <memory>
#include <unordered_map>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raycast_filter.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/arena/cached_sprite_mesh.hpp"

class SpriteMeshRaycastFilter : public engine::Script, public engine::ICanvasRaycastFilter {
public:
    engine::Ref<engine::RectTransform> rectTransform;  // own object's when not set
    engine::Ref<engine::Image> image;                  // own object's when not set
    // This filter's mesh: resolved on the first hit test and kept, so a sprite
    // swapped in later is still tested against the first one's shape.
    std::shared_ptr<const CachedSpriteMesh> spriteMesh;

    // Meshes by sprite instance id, shared by all filters for the whole
    // process; made on first use, entries never removed.
    using MeshCache = std::unordered_map<int, std::shared_ptr<const CachedSpriteMesh>>;
    static std::unique_ptr<MeshCache> cachedSpriteMeshes;

    // The hit test (screen point in window pixels; eventCamera: null for overlay canvases).
    bool isRaycastLocationValid(engine::Vec2 screenPoint, const engine::Camera* eventCamera) override;

    void GetReferences();
    std::shared_ptr<const CachedSpriteMesh> GetSpriteMesh();
};
