#pragma once
// Bold capital lettering drawn from strokes, for the made-up brands on the
// advertising boards and any painted text. Covers A-Z, 0-9, space and - ! . + ;
// lower case is drawn as capitals, anything else as a space.
#include <string_view>

#include "content/art/raster.hpp"

namespace art {

struct LetterStyle {
    float weight = 0.22f;  // stroke width as a share of the capital height
    float slant = 0.0f;    // sideways lean per unit of height (0.2: sporty italic)
    float spacing = 0.16f; // gap between letters as a share of the capital height
};

// Width in pixels of text drawn `capHeight` pixels tall.
float textWidth(std::string_view text, float capHeight, const LetterStyle& style = {});
// Draws text with its capitals' top-left at `topLeft` (pixels, y down).
void drawText(Raster& raster, std::string_view text, engine::Vec2 topLeft, float capHeight, const Raster::Paint& paint,
              const LetterStyle& style = {});
void drawText(Raster& raster, std::string_view text, engine::Vec2 topLeft, float capHeight, const engine::Color& color,
              const LetterStyle& style = {});

}  // namespace art
