/*
 * Draws a sprite, or a plain colour without one, as a whole picture, a nine-part frame or a
 * partial fill. paint() first fits the rectangle to the sprite's proportions where asked, then
 * hands it to the routine for the type. Each routine pairs a local rectangle or mesh with texture
 * coordinates, projects it through the paint context and adds it to the batch.
 */
#include "engine/ui/image.hpp"

#include <algorithm>

#include "engine/render/texture.hpp"

namespace engine {

// A 100 x 100 picture in a 200 x 100 rectangle becomes 100 wide, and pivot.x 0.5 moves it right by
// half of the spare 100. Empty sizes return the rectangle unchanged, which also avoids dividing by
// zero.
UiRect fitAspect(const UiRect& rect, Vec2 pic, Vec2 pivot) {
    if (pic.x <= 0 || pic.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float ratio = pic.x / pic.y;
    UiRect r = rect;
    if (rect.width / rect.height > ratio) {
        r.width = rect.height * ratio;
        r.x += (rect.width - r.width) * pivot.x;
    } else {
        r.height = rect.width / ratio;
        r.y += (rect.height - r.height) * pivot.y;
    }
    return r;
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (const Sprite* s = activeSprite(); rt && s) rt->setSize(s->size());
}

UiRect Image::drawRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? fitted(rt->rect(), rt->pivot) : UiRect{};
}

UiRect Image::fitted(const UiRect& r, Vec2 pivot) const {
    const Sprite* s = activeSprite();
    // Sliced images are meant to stretch between their borders, so they keep the full rectangle.
    if (!preserveAspect || !s || type == Type::Sliced) return r;
    return fitAspect(r, s->size(), pivot);
}

void Image::paint(UiBatch& batch, const PaintContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const UiRect r = fitted(ctx.frame.rect, rt->pivot);
    if (r.width <= 0 || r.height <= 0) return;
    const Sprite* s = activeSprite();
    switch (type) {
        case Type::Simple: paintSimple(batch, ctx, s, r); break;
        case Type::Sliced:
            // Without a border there is nothing to slice, and the sprite is drawn whole.
            if (s && s->border().any()) paintSliced(batch, ctx, *s, r);
            else paintSimple(batch, ctx, s, r);
            break;
        case Type::Filled: paintFilled(batch, ctx, s, r); break;
    }
}

void Image::paintSimple(UiBatch& batch, const PaintContext& ctx, const Sprite* s, const UiRect& r) const {
    const Color tint = drawColor(ctx);
    // A null texture goes with a plain colour; the unit uv then only fills the argument.
    std::shared_ptr<const Texture> tex = s ? s->texture() : nullptr;
    const UiRect uv = s ? s->uv() : UiRect{0, 0, 1, 1};
    if (useSpriteMesh && s && s->hasShapeMesh()) {
        std::vector<UiVertex> verts;
        verts.reserve(s->vertices().size());
        for (const Vec2& v : s->vertices()) {
            UiVertex out;
            // Mesh vertices are relative to the sprite's centre, with -0.5 and 0.5 at its edges,
            // so adding 0.5 gives the fraction across both the rectangle and the uv area.
            const Vec2 local{r.x + (v.x + 0.5f) * r.width, r.y + (v.y + 0.5f) * r.height};
            // The triangles index into the complete vertex list, so one point that cannot be
            // projected drops the whole mesh.
            if (!ctx.toScreen(local, out.position)) return;
            out.uv = {uv.x + (v.x + 0.5f) * uv.width, uv.y + (v.y + 0.5f) * uv.height};
            out.color = tint;
            verts.push_back(out);
        }
        const std::vector<std::uint32_t> idx(s->triangles().begin(), s->triangles().end());
        batch.drawTriangles(verts, idx, std::move(tex));
        return;
    }
    std::array<Vec2, 4> c;
    if (ctx.quad(r, c)) batch.drawQuad(c, tint, std::move(tex), uv);
}

void Image::paintSliced(UiBatch& batch, const PaintContext& ctx, const Sprite& s, const UiRect& r) const {
    const SpriteBorder& b = s.border();
    const float k = borderScale > 0 ? borderScale : 1;
    float L = b.left * k, R = b.right * k, T = b.top * k, B = b.bottom * k;
    // Borders wider than the rectangle shrink together.
    if (L + R > r.width && L + R > 0) {
        const float f = r.width / (L + R);
        L *= f;
        R *= f;
    }
    if (T + B > r.height && T + B > 0) {
        const float f = r.height / (T + B);
        T *= f;
        B *= f;
    }
    const UiRect uv = s.uv();
    const Vec2 spx = s.size();
    // Four cut lines per axis bound three columns and three rows; xs and ys are positions, us and
    // vs the matching texture coordinates.
    const float xs[4] = {r.x, r.x + L, r.right() - R, r.right()};
    const float ys[4] = {r.y, r.y + T, r.bottom() - B, r.bottom()};
    // Texture cuts use the unscaled border, since borderScale and shrinking change only the size
    // on screen. A border of 8 in a sprite 32 wide cuts at a quarter of the uv width.
    const float us[4] = {uv.x, uv.x + uv.width * (b.left / spx.x), uv.right() - uv.width * (b.right / spx.x), uv.right()};
    const float vs[4] = {uv.y, uv.y + uv.height * (b.top / spx.y), uv.bottom() - uv.height * (b.bottom / spx.y),
                         uv.bottom()};
    const Color tint = drawColor(ctx);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const UiRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            std::array<Vec2, 4> c;
            if (!ctx.quad(cell, c)) return;
            batch.drawQuad(c, tint, s.texture(), {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
}

// Crops the rectangle and the uv by the same fraction, so the picture is uncovered rather than
// squeezed. At fillAmount 0.25 a rectangle 200 wide shows 50 units of it.
void Image::paintFilled(UiBatch& batch, const PaintContext& ctx, const Sprite* s, const UiRect& r) const {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    UiRect part = r;
    UiRect uv = s ? s->uv() : UiRect{0, 0, 1, 1};
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * f;
        const float uw = uv.width * f;
        // Growing from the right moves both starts, so the visible part is the sprite's right end.
        // Any origin other than 1 grows from the left or top.
        if (fillOrigin == 1) {
            part.x = r.right() - part.width;
            uv.x = uv.right() - uw;
        }
        uv.width = uw;
    } else {
        part.height = r.height * f;
        const float vh = uv.height * f;
        if (fillOrigin == 1) {
            part.y = r.bottom() - part.height;
            uv.y = uv.bottom() - vh;
        }
        uv.height = vh;
    }
    std::array<Vec2, 4> c;
    if (ctx.quad(part, c)) batch.drawQuad(c, drawColor(ctx), s ? s->texture() : nullptr, uv);
}

}  // namespace engine
