/*
 * Lays out a string, measures it and draws it as glyph quads. The other methods get their lines
 * from layout(), which keeps its last result and reuses it while the text, style, rectangle and
 * scale stay the same. Layout results are in layout pixels, so measuring and painting divide by
 * the layout's pixelsPerUnit to get back to canvas units.
 */
#include "engine/ui/text.hpp"

#include <cmath>

#include "engine/core/application.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/utf8.hpp"

namespace engine {

TextStyle Text::style() const {
    TextStyle s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    return s;
}

TextLayout Text::layout(Vec2 rectSize, float ppu) const {
    const TextStyle s = style();
    // Every input compared here must also be stored below; a new style setting has to be added to
    // style(), or a change to it would return the old layout.
    if (cache_.text == text && cache_.style == s && cache_.rect == rectSize && cache_.ppu == ppu) return cache_.layout;
    // This empty result is not cached, so the same call does the real work once an application
    // exists.
    if (!Application::exists()) return {};
    cache_.layout = layoutText(decodeUtf8(text), s, rectSize, ppu, FontLibrary::current());
    cache_.text = text;
    cache_.style = s;
    cache_.rect = rectSize;
    cache_.ppu = ppu;
    return cache_.layout;
}

float Text::preferredWidth() const {
    // A separate object with its own cache, so measuring does not push out the layout used for
    // painting. Both directions overflow, since the rectangle passed in is 0 x 0.
    Text probe;
    probe.text = text;
    probe.fontSize = fontSize;
    probe.lineSpacing = lineSpacing;
    probe.horizontalOverflow = HorizontalWrapMode::Overflow;
    probe.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayout l = probe.layout({0, 0});
    // An empty layout may carry no scale, so the division is guarded. A width of 90 layout pixels
    // at 2 per unit gives 45.
    return l.pixelsPerUnit > 0 ? l.width / l.pixelsPerUnit : 0;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    Text probe;
    probe.text = text;
    probe.fontSize = fontSize;
    probe.lineSpacing = lineSpacing;
    probe.horizontalOverflow = horizontalOverflow;
    probe.verticalOverflow = VerticalWrapMode::Overflow;
    // Wrapping depends on the current width, so the rectangle's width must be set before the
    // height is asked for.
    const TextLayout l = probe.layout({rt ? rt->size().x : 0, 0});
    return l.pixelsPerUnit > 0 && !l.fontMissing ? l.height / l.pixelsPerUnit : 0;
}

void Text::paint(UiBatch& batch, const PaintContext& ctx) const {
    if (text.empty()) return;
    const UiRect r = ctx.frame.rect;
    const TextLayout l = layout({r.width, r.height}, ctx.pixelsPerUnit);
    if (l.fontMissing || l.lines.empty()) return;
    FontLibrary& fonts = FontLibrary::current();
    const float k = 1.0f / l.pixelsPerUnit;  // canvas units per layout pixel
    // A thin outline still gets one whole pixel: 0.3 units at scale 1 rounds to 0 and is raised to
    // 1.
    const int outlinePx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * l.pixelsPerUnit))) : 0;

    auto drawPass = [&](int outline, const Color& tint) {
        for (const TextLine& line : l.lines)
            for (std::size_t i = 0; i < line.text.size(); ++i) {
                const GlyphImage* g = fonts.glyphImage(line.text[i], l.pixelSize, outline);
                if (!g || g->page < 0) continue;
                const Vec2 at = line.origin + Vec2(line.penX[i], 0) + g->offset;  // layout pixels
                const UiRect local{r.x + at.x * k, r.y + at.y * k, g->size.x * k, g->size.y * k};
                std::array<Vec2, 4> c;
                // This leaves the lambda, so one refused quad ends the current pass but not the
                // one after it.
                if (!ctx.quad(local, c)) return;
                if (ctx.axisAligned && std::abs(ctx.pixelsPerUnit * k - 1) < 0.01f) {
                    // One layout pixel is one screen pixel: snap for crisp glyphs.
                    const Vec2 snap = glm::round(c[0]) - c[0];
                    // All four corners shift by the same amount, which keeps the glyph's size: a
                    // left edge at 10.3 and a right edge at 18.3 become 10 and 18.
                    for (Vec2& v : c) v += snap;
                }
                batch.drawQuad(c, tint, fonts.page(g->page), g->uv);
            }
    };
    // The outline is drawn first so that the fill lies on top of it.
    if (outlinePx > 0) drawPass(outlinePx, tinted(outlineColor, ctx));
    drawPass(0, drawColor(ctx));
}

}  // namespace engine
