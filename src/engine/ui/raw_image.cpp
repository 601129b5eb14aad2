/*
 * Draws the texture as one quad over the laid-out rectangle, or nothing when that rectangle has no
 * area or cannot be mapped.
 */
#include "engine/ui/raw_image.hpp"

#include "engine/render/texture.hpp"

namespace engine {

void RawImage::paint(UiBatch& batch, const PaintContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const UiRect r = ctx.frame.rect;
    if (r.width <= 0 || r.height <= 0) return;
    std::array<Vec2, 4> c;
    if (ctx.quad(r, c)) batch.drawQuad(c, drawColor(ctx), texture, uvRect);
}

}  // namespace engine
