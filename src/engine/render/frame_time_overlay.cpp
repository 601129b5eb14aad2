/*
 * Keeps a running average of frame times and draws it as text made of small rectangles. addFrame
 * updates ms_, text formats it, and paint lays a dark panel under what paintText draws from the
 * glyph table.
 */
#include "engine/render/frame_time_overlay.hpp"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Rows top to bottom, three bits each (4 = left dot).
struct Glyph {
    char c;
    unsigned char rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'m', {0, 0, 7, 7, 5}},
    {'s', {0, 3, 6, 1, 6}}, {'f', {3, 4, 7, 4, 4}}, {'p', {0, 7, 5, 7, 4}},
};

const Glyph* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

void FrameTimeOverlay::addFrame(float seconds) {
    const float ms = seconds * 1000.0f;
    // The negated test drops NaN too; a single NaN would otherwise stay in the average for good.
    if (!(ms >= 0) || ms > 10000) return;
    // The first sample is taken whole so the average need not climb from zero. Later ones move it
    // a tenth of the way: 16 ms followed by 26 ms gives 17.
    ms_ = first_ ? ms : ms_ + (ms - ms_) * 0.1f;
    first_ = false;
}

std::string FrameTimeOverlay::text() const {
    char buf[48];
    const float fps = ms_ > 0 ? 1000.0f / ms_ : 0;
    std::snprintf(buf, sizeof buf, "%.1f ms %d fps", double(ms_), int(std::lround(fps)));
    return buf;
}

void FrameTimeOverlay::paintText(UiBatch& b, const std::string& text, float x, float y, float px, const Color& color) {
    float cx = x;
    for (char c : text) {
        if (const Glyph* g = glyph(c))
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[row] & (4 >> col)) b.drawRect({cx + float(col) * px, y + float(row) * px, px, px}, color);
        // Unknown characters advance as well, which is how a space gets its gap.
        cx += 4 * px;
    }
}

void FrameTimeOverlay::paint(UiBatch& b, float x, float y, float px) const {
    const std::string t = text();
    // Four dots per character plus a left margin: 14 characters at px 2 make a panel 114 wide.
    b.drawRect({x, y, (float(t.size()) * 4 + 1) * px, 7 * px}, Color(0, 0, 0, 0.55f));
    paintText(b, t, x + px, y + px, px, Color::white());
}

}  // namespace engine
