/*
 * Builds immutable sprites and maps their pixel rectangle to texture coordinates. create() fills
 * in what the options leave out or get wrong, so a finished sprite has a rectangle of positive
 * size or the texture's own size, and a triangle list whose indices fit its vertices.
 * fromTexture() goes through the same path with default options.
 */
#include "engine/ui/sprite.hpp"

#include <atomic>

#include "engine/core/debug.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

std::atomic<int> g_nextSpriteId{1};

}  // namespace

std::shared_ptr<const Sprite> Sprite::create(Options o) {
    std::shared_ptr<Sprite> s(new Sprite());
    // The atomic counter gives sprites made on different threads different ids.
    s->id_ = g_nextSpriteId.fetch_add(1);
    s->name_ = std::move(o.name);
    s->texture_ = std::move(o.texture);
    s->rect_ = o.pixelRect;
    if (s->rect_.width <= 0 || s->rect_.height <= 0) {
        s->rect_ = s->texture_ ? UiRect{0, 0, float(s->texture_->width()), float(s->texture_->height())}
                               : UiRect{0, 0, 1, 1};
    }
    s->border_ = o.border;

    bool meshOk = !o.triangles.empty() && o.triangles.size() % 3 == 0;
    // The indices are checked against o.vertices, so this must come before the lists are moved out
    // below.
    for (std::uint16_t i : o.triangles) meshOk = meshOk && i < o.vertices.size();
    if (!o.triangles.empty() && !meshOk)
        Debug::logWarning("Sprite '" + s->name_ + "': its shape mesh is broken; using the whole rectangle");
    if (meshOk) {
        s->vertices_ = std::move(o.vertices);
        s->triangles_ = std::move(o.triangles);
        s->shaped_ = true;
    } else {
        // Corners run clockwise from the top-left, and the two triangles share the diagonal 0-2.
        // shaped_ stays false, which tells this fallback from a supplied mesh.
        s->vertices_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        s->triangles_ = {0, 1, 2, 0, 2, 3};
    }
    return s;
}

std::shared_ptr<const Sprite> Sprite::fromTexture(std::shared_ptr<const Texture> texture, std::string name) {
    Options o;
    o.name = std::move(name);
    o.texture = std::move(texture);
    return create(std::move(o));
}

UiRect Sprite::uv() const {
    // Without a usable texture size the division is skipped and the full 0..1 range is given.
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    const float w = float(texture_->width()), h = float(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
