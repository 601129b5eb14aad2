/*
 * Narrows a touch in stages: the rectangle, then the drawn area, then the triangles of the
 * sprite's mesh. GetReferences must run before GetSpriteMesh, which uses the shared cache without
 * checking that it exists. Filters showing the same sprite share one mesh through that cache.
 */
#include "game/arena/sprite_mesh_raycast_filter.hpp"

#include "engine/core/game_object.hpp"
#include "game/arena/vector2_extensions.hpp"

std::unique_ptr<SpriteMeshRaycastFilter::MeshCache> SpriteMeshRaycastFilter::cachedSpriteMeshes;

void SpriteMeshRaycastFilter::GetReferences() {
    if (!rectTransform) rectTransform = gameObject().get<engine::RectTransform>();
    if (!image) image = gameObject().get<engine::Image>();
    if (!cachedSpriteMeshes) cachedSpriteMeshes = std::make_unique<MeshCache>();
}

std::shared_ptr<const CachedSpriteMesh> SpriteMeshRaycastFilter::GetSpriteMesh() {
    if (spriteMesh) return spriteMesh;
    if (!image || !image->sprite) return nullptr;
    const engine::Sprite& sprite = *image->sprite;
    auto& cache = *cachedSpriteMeshes;
    if (auto it = cache.find(sprite.instanceId()); it != cache.end()) {
        spriteMesh = it->second;
    } else {
        spriteMesh = std::make_shared<const CachedSpriteMesh>(sprite.triangles(), sprite.vertices());
        cache.emplace(sprite.instanceId(), spriteMesh);
    }
    return spriteMesh;
}

bool SpriteMeshRaycastFilter::isRaycastLocationValid(engine::Vec2 screenPoint, const engine::Camera*) {
    GetReferences();

    // Canvas units from the pivot; a point off the rectangle is no hit.
    engine::Vec2 q;
    if (!rectTransform->screenToLocal(screenPoint, q)) return false;
    const engine::UiRect rect = rectTransform->rect();
    if (q.x < rect.x || q.y < rect.y || q.x > rect.right() || q.y > rect.bottom()) return false;

    // An image without a sprite is a plain, fully drawn rectangle.
    if (!image->sprite) return true;
    const engine::UiRect drawn = image->pixelAdjustedRect();
    float W = drawn.width, H = drawn.height;
    // Written as a negation so that NaN is refused along with zero and negative sizes, before the
    // divisions below.
    if (!(W > 0) || !(H > 0)) return false;
    const engine::Vec2 spriteSize = image->sprite->size();
    if (image->preserveAspect && spriteSize.y > 0) {
        const float r = spriteSize.x / spriteSize.y;
        // Shrinks the longer side to the sprite's shape: a square sprite in 200 x 100 has r = 1,
        // and 2 > 1 makes W 100.
        if (W / H > r) W = H * r;
        else H = W / r;
    }
    // Turns the offset from the pivot into a fraction of the drawn size measured from the centre:
    // pivot (0, 0), size 100 x 100 and point (25, 75) give (-0.25, 0.25).
    q = engine::Vec2(q.x / W, q.y / H) + (rectTransform->pivot - engine::Vec2(0.5f, 0.5f));

    const std::shared_ptr<const CachedSpriteMesh> mesh = GetSpriteMesh();
    if (!mesh) return true;
    const auto& tris = mesh->Triangles;
    const auto& pos = mesh->Positions;
    // The bound ignores an incomplete last triple, and an empty list gives no hit.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
        if (Vector2Extensions::PointInTriangle2D(q, pos[tris[i]], pos[tris[i + 1]], pos[tris[i + 2]])) return true;
    return false;
}
