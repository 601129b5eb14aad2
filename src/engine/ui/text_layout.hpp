#pragma once
// Line breaking and placement of a text in a rectangle. Latin words break at
// spaces (a word longer than the line breaks anywhere); Chinese, Japanese and
// Korean characters may break before and after each one, except before
// closing punctuation. '\n' always breaks.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class FontLibrary;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextStyle {
    float fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool operator==(const TextStyle&) const = default;
};

struct TextLine {
    std::u32string text;       // without the break's spaces
    std::vector<float> penX;   // pixels from the line's left end, one per character
    float width = 0;           // pixels, trailing spaces left out
    Vec2 origin{0, 0};         // pixels from the rectangle's top-left to the line's left end on the baseline
};

struct TextLayout {
    int pixelSize = 0;          // font size the layout was made for
    float pixelsPerUnit = 1;    // pixelSize / fontSize: layout pixels per canvas unit
    std::vector<TextLine> lines;
    float width = 0;            // pixels: the widest line
    float height = 0;           // pixels: all lines, shown or not
    bool fontMissing = false;   // nothing could be measured
};

// Lays text out in a rectangle of rectSize canvas units, measured at the
// font size fontSize x pixelsPerUnit (rounded, 1..256). Truncate drops the
// lines that do not fit below the first.
TextLayout layoutText(const std::u32string& text, const TextStyle& style, Vec2 rectSize, float pixelsPerUnit,
                      FontLibrary& fonts);

bool isCjk(char32_t c);

}  // namespace engine
