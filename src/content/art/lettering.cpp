/*
 * Turns text into filled stroke shapes, one glyph at a time from left to right. glyphFor looks up
 * polylines in grid units, metricsFor turns the capital height and style into pixel sizes, and
 * drawText maps the points to pixels, thickens them and fills one shape per glyph. textWidth adds
 * up the same advances without drawing, so a change to the spacing in one must be made in the
 * other.
 */
#include "content/art/lettering.hpp"

#include <cctype>
#include <optional>
#include <vector>

namespace art {

using engine::Vec2;

namespace {

// Glyphs on a grid 4 wide and 6 tall (y down), as polylines; cut corners
// instead of curves give the lettering its sporty, angular look.
struct Glyph {
    // Grid units, not counting the stroke's thickness, which is added later; 0 suits a single
    // vertical line such as I.
    float width;
    std::vector<std::vector<Vec2>> strokes;
};

// The result points into static tables built on the first call and is not null, so callers use it
// without a check and must not free it.
const Glyph* glyphFor(char ch) {
    using S = std::vector<Vec2>;
    static const Glyph space{2.2f, {}};
    // Indexed by distance from 'A', so the rows must stay in alphabetical order with none left
    // out. Here y = 0 is the top and 6 the baseline; a closed outline such as O ends by repeating
    // its first point.
    static const Glyph letters[26] = {
        {4, {S{{0, 6}, {0, 1.5f}, {1.5f, 0}, {2.5f, 0}, {4, 1.5f}, {4, 6}}, S{{0, 3.6f}, {4, 3.6f}}}},  // A
        {4, {S{{0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}}},  // B
        {4, {S{{4, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {4, 6}}}},                                         // C
        {4, {S{{0, 0}, {0, 6}, {2.8f, 6}, {4, 4.8f}, {4, 1.2f}, {2.8f, 0}, {0, 0}}}},                     // D
        {4, {S{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, S{{0, 3}, {3, 3}}}},                                      // E
        {4, {S{{4, 0}, {0, 0}, {0, 6}}, S{{0, 3}, {3, 3}}}},                                              // F
        {4, {S{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.2f}, {2.2f, 3.2f}}}},  // G
        {4, {S{{0, 0}, {0, 6}}, S{{4, 0}, {4, 6}}, S{{0, 3}, {4, 3}}}},                                   // H
        {0, {S{{0, 0}, {0, 6}}}},                                                                         // I
        {4, {S{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},                                                 // J
        {4, {S{{0, 0}, {0, 6}}, S{{4, 0}, {1, 3}, {0, 3}}, S{{1, 3}, {4, 6}}}},                           // K
        {3.6f, {S{{0, 0}, {0, 6}, {3.6f, 6}}}},                                                           // L
        {5, {S{{0, 6}, {0, 0}, {2.5f, 3.2f}, {5, 0}, {5, 6}}}},                                           // M
        {4, {S{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},                                                         // N
        {4, {S{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},                 // O
        {4, {S{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},                                 // P
        {4, {S{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, S{{2.4f, 4.4f}, {4, 6}}}},  // Q
        {4, {S{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, S{{2, 3}, {4, 6}}}},              // R
        {4, {S{{4, 0.6f}, {3.4f, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0.6f, 6}, {0, 5.4f}}}},  // S
        {4, {S{{0, 0}, {4, 0}}, S{{2, 0}, {2, 6}}}},                                                      // T
        {4, {S{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},                                         // U
        {4.4f, {S{{0, 0}, {2.2f, 6}, {4.4f, 0}}}},                                                        // V
        {5.4f, {S{{0, 0}, {1.2f, 6}, {2.7f, 2}, {4.2f, 6}, {5.4f, 0}}}},                                  // W
        {4, {S{{0, 0}, {4, 6}}, S{{4, 0}, {0, 6}}}},                                                      // X
        {4.4f, {S{{0, 0}, {2.2f, 3}, {4.4f, 0}}, S{{2.2f, 3}, {2.2f, 6}}}},                               // Y
        {4, {S{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},                                                         // Z
    };
    // Indexed by the digit's value; 0 has the outline of O plus an inner slash that tells them
    // apart.
    static const Glyph digits[10] = {
        {4, {S{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, S{{1.2f, 4.6f}, {2.8f, 1.4f}}}},  // 0
        {2, {S{{0, 1}, {1.2f, 0}, {1.2f, 6}}}},                                                                            // 1
        {4, {S{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},                                                  // 2
        {4, {S{{0, 0}, {4, 0}, {2, 2.5f}, {3, 2.5f}, {4, 3.5f}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},                         // 3
        {4, {S{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},                                                                          // 4
        {4, {S{{4, 0}, {0, 0}, {0, 2.5f}, {3, 2.5f}, {4, 3.5f}, {4, 5}, {3, 6}, {0, 6}}}},                                 // 5
        {4, {S{{3.5f, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5f}, {3, 2.5f}, {0, 2.5f}}}},              // 6
        {4, {S{{0, 0}, {4, 0}, {1.5f, 6}}}},                                                                               // 7
        {4, {S{{1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 4}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}}}},  // 8
        {4, {S{{4, 3.5f}, {1, 3.5f}, {0, 2.5f}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0.5f, 6}}}},              // 9
    };
    static const Glyph dash{3, {S{{0, 3.2f}, {3, 3.2f}}}};
    // The lower mark is a stroke whose two points coincide, so its size comes from the stroke
    // width alone.
    static const Glyph bang{0, {S{{0, 0}, {0, 4}}, S{{0, 6}, {0, 6}}}};
    static const Glyph dot{0, {S{{0, 6}, {0, 6}}}};
    static const Glyph plus{3.4f, {S{{1.7f, 1.4f}, {1.7f, 4.6f}}, S{{0, 3}, {3.4f, 3}}}};

    // A plain char may be negative, and passing such a value to isalpha or isdigit is undefined
    // behaviour.
    const auto u = static_cast<unsigned char>(ch);
    if (std::isalpha(u)) return &letters[std::toupper(u) - 'A'];
    if (std::isdigit(u)) return &digits[u - '0'];
    switch (ch) {
    case '-': return &dash;
    case '!': return &bang;
    case '.': return &dot;
    case '+': return &plus;
    default: return &space;
    }
}

// Pixels per grid unit and the stroke width for a capital height.
struct Metrics {
    float unit, stroke, gap;
};

// Strokes reach half their width beyond their centre lines, so one stroke width comes off the
// height before it is split into 6 units. With height 100 and weight 0.22 the stroke is 22 and the
// unit 13, and 6 * 13 + 22 gives 100 again.
Metrics metricsFor(float capHeight, const LetterStyle& s) {
    const float stroke = s.weight * capHeight;
    return {(capHeight - stroke) / 6.0f, stroke, s.spacing * capHeight};
}

}  // namespace

float textWidth(std::string_view text, float capHeight, const LetterStyle& style) {
    const Metrics m = metricsFor(capHeight, style);
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += glyphFor(text[i])->width * m.unit + m.stroke;
        // Gaps fall between glyphs, not after the last: at height 100 in the default style, "HI"
        // is 74 + 16 + 22 = 112.
        if (i + 1 < text.size()) w += m.gap;
    }
    // The slant is added once, since all glyphs lean alike and overlap sideways by the same
    // amount. Empty text therefore still measures slant * capHeight.
    return w + style.slant * capHeight;
}

void drawText(Raster& raster, std::string_view text, Vec2 topLeft, float capHeight, const Raster::Paint& paint,
              const LetterStyle& style) {
    const Metrics m = metricsFor(capHeight, style);
    float x = topLeft.x;
    for (char ch : text) {
        const Glyph* g = glyphFor(ch);
        // One union per glyph, so its overlapping strokes blend once.
        std::optional<Shape> shape;
        for (const auto& stroke : g->strokes) {
            std::vector<Vec2> pts;
            for (Vec2 p : stroke) {
                // The half-stroke inset keeps the outer edges within the capital height: with a
                // stroke of 22 and height 100, centre lines run from 11 to 89 below the top.
                const float y = topLeft.y + m.stroke * 0.5f + p.y * m.unit;
                // Zero at the bottom of the capitals and growing upwards, so a positive slant
                // pushes the tops to the right while the feet stay nearly in place.
                const float lean = style.slant * (topLeft.y + capHeight - y);
                pts.push_back({x + m.stroke * 0.5f + p.x * m.unit + lean, y});
            }
            Shape s = Shape::polyline(std::move(pts), m.stroke);
            shape = shape ? (*shape | s) : s;
        }
        // A space has no strokes and so leaves no shape to fill; it just moves x on.
        if (shape) raster.fill(*shape, paint);
        x += g->width * m.unit + m.stroke + m.gap;
    }
}

void drawText(Raster& raster, std::string_view text, Vec2 topLeft, float capHeight, const engine::Color& color,
              const LetterStyle& style) {
    drawText(raster, text, topLeft, capHeight, [color](Vec2) { return color; }, style);
}

}  // namespace art
