/*
 * Breaks a string into measured lines in one greedy pass, then places them in the rectangle.
 * Advances, kerning and font metrics come from the FontLibrary at a whole pixel size, so the
 * results are in layout pixels, not canvas units. The pass carries the current line, its pen
 * position and the last permitted break, and these three must be reset together when a line ends.
 * Lines that do not fit are cut only at the end, because the reported width and height cover the
 * whole text.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.hpp"

namespace engine {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Closing punctuation that may not begin a line.
bool noBreakBefore(char32_t c) {
    switch (c) {
        case U'!': case U'?': case U',': case U'.': case U':': case U';': case U')': case U']': case U'}':
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x3009: case 0x300B: case 0x2026: case 0x201D:
        case 0x2019: case 0xFF5E:
            return true;
        default: return false;
    }
}

// A glyph the font cannot supply advances by 0, so it stays in the line without widening it.
struct Measure {
    FontLibrary& fonts;
    int px;
    float advance(char32_t c) const {
        if (c == U'\t') return 4 * advance(U' ');
        const GlyphMetrics* g = fonts.glyphMetrics(c, px);
        return g ? g->advance : 0.0f;
    }
};

}  // namespace

// The ranges take in CJK punctuation too: U+3002 counts as CJK, so a line may break after it,
// while noBreakBefore bars the break in front of it.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

TextLayout layoutText(const std::u32string& text, const TextStyle& style, Vec2 rectSize, float ppu,
                      FontLibrary& fonts) {
    TextLayout out;
    const float fontSize = style.fontSize > 0 ? style.fontSize : 1;
    out.pixelSize = std::clamp(int(std::lround(fontSize * (ppu > 0 ? ppu : 1))), 1, FontLibrary::kMaxPixelSize);
    // Taken from the rounded size, so the rectangle is scaled exactly as the glyphs are: 14 units
    // at scale 1.25 give 17.5, rounded to 18 pixels, and 18 / 14 = 1.286 pixels per unit.
    out.pixelsPerUnit = float(out.pixelSize) / fontSize;
    const FontMetrics* fm = fonts.metrics(out.pixelSize);
    if (!fm) {
        out.fontMissing = true;
        return out;
    }
    const Measure m{fonts, out.pixelSize};
    const bool wrap = style.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = rectSize.x * out.pixelsPerUnit + 0.5f;  // half a pixel of slack for rounding

    std::vector<TextLine> lines;
    TextLine line;
    float pen = 0;
    std::size_t breakAt = 0;  // characters before a permitted break; 0: none yet
    // Moves the line out and leaves it empty, but does not touch pen or breakAt; the caller resets
    // those. An empty line is stored as well, which keeps blank lines.
    auto finish = [&](TextLine& l) {
        std::size_t n = l.text.size();
        while (n > 0 && isSpace(l.text[n - 1])) --n;
        l.width = n > 0 ? l.penX[n - 1] + m.advance(l.text[n - 1]) : 0;
        l.text.resize(n);
        l.penX.resize(n);
        lines.push_back(std::move(l));
        l = TextLine{};
    };
    auto append = [&](TextLine& l, char32_t c, float& p) {
        if (!l.text.empty()) p += fonts.kerning(l.text.back(), c, out.pixelSize);
        l.text.push_back(c);
        l.penX.push_back(p);
        p += m.advance(c);
    };
    // The carried-over tail is measured again from pen 0, since its old positions and the kerning
    // with the character before it no longer hold. rest must be a copy, because l is cleared
    // first.
    auto rebuild = [&](const std::u32string& rest, TextLine& l, float& p) {
        l = TextLine{};
        p = 0;
        std::size_t start = 0;
        while (start < rest.size() && isSpace(rest[start])) ++start;
        for (std::size_t k = start; k < rest.size(); ++k) append(l, rest[k], p);
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') continue;
        if (c == U'\n') {
            finish(line);
            pen = 0;
            breakAt = 0;
            continue;
        }
        // A break is allowed before a CJK character and after a space or a CJK character.
        if (!line.text.empty() && !noBreakBefore(c) &&
            (isSpace(line.text.back()) || isCjk(c) || isCjk(line.text.back())) && !isSpace(c))
            breakAt = line.text.size();
        float kern = line.text.empty() ? 0.0f : fonts.kerning(line.text.back(), c, out.pixelSize);
        // Spaces never start a new line; they run past the edge and finish trims them. A line's
        // first character is accepted whatever its width, so a very narrow rectangle still makes
        // progress.
        if (wrap && !isSpace(c) && !line.text.empty() && pen + kern + m.advance(c) > maxWidth) {
            // With 10-pixel glyphs, no kerning and room for 40, "ab cd" overflows at 'd' with
            // breakAt 3: "ab " is finished as "ab", and "c" is rebuilt as the new line that 'd'
            // joins.
            if (breakAt > 0) {
                const std::u32string rest = line.text.substr(breakAt);
                line.text.resize(breakAt);
                line.penX.resize(breakAt);
                finish(line);
                rebuild(rest, line, pen);
            } else {
                finish(line);
                pen = 0;
            }
            // The tail holds no other permitted break, as breakAt was the latest one.
            breakAt = 0;
        }
        append(line, c, pen);
    }
    // Runs for empty text too, so there is at least one line and n - 1 below is never negative.
    finish(line);

    const float lineHeight = fm->lineSkip * (style.lineSpacing > 0 ? style.lineSpacing : 1);
    const int n = int(lines.size());
    out.height = fm->ascent + fm->descent + float(n - 1) * lineHeight;
    const float rectW = rectSize.x * out.pixelsPerUnit, rectH = rectSize.y * out.pixelsPerUnit;
    // Depends on the order of TextAnchor, three columns per row: MiddleRight is 5, so hx = 2 * 0.5
    // = 1 and vy = 1 * 0.5 = 0.5.
    const int a = int(style.alignment);
    const float hx = float(a % 3) * 0.5f, vy = float(a / 3) * 0.5f;

    int shown = n;
    // Ascent 12, descent 4 and line height 18 in a 40-pixel rectangle: two lines need 34 and fit,
    // three need 52, so shown becomes 2.
    if (style.verticalOverflow == VerticalWrapMode::Truncate)
        for (int i = 1; i < n; ++i)
            if (fm->ascent + fm->descent + float(i) * lineHeight > rectH + 0.5f) {
                shown = i;
                break;
            }
    const float blockH = fm->ascent + fm->descent + float(shown - 1) * lineHeight;
    // Aligns the lines that are shown, not the full text. When they are taller than the rectangle,
    // top is negative for middle and lower anchors and the text spills upwards.
    const float top = (rectH - blockH) * vy;
    for (int i = 0; i < shown; ++i) {
        TextLine& l = lines[std::size_t(i)];
        l.origin = {(rectW - l.width) * hx, top + fm->ascent + float(i) * lineHeight};
        out.width = std::max(out.width, l.width);
    }
    for (int i = shown; i < n; ++i) out.width = std::max(out.width, lines[std::size_t(i)].width);
    lines.resize(std::size_t(shown));
    out.lines = std::move(lines);
    return out;
}

}  // namespace engine
