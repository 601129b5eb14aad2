#pragma once
// A UTF-8 text drawn with the system CJK font (Chinese renders), laid out in
// its RectTransform: size in canvas units, colour, alignment, wrapping and an
// optional outline. Glyphs come from the FontLibrary's atlas, rendered at the
// on-screen pixel size so that scaled canvases stay sharp.
#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

class Text : public Graphic {
public:
    std::string text;     // UTF-8
    float fontSize = 14;  // canvas units (pixels at canvas scale 1)
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // Drawn around each glyph when outlineWidth > 0 (canvas units).
    Color outlineColor = Color(0, 0, 0, 0.5f);
    float outlineWidth = 0;

    // Canvas units the text needs: on one line per paragraph, and the height
    // when wrapped to the rectangle's width. 0 when the font is missing.
    float preferredWidth() const;
    float preferredHeight() const;
    // The layout for a rectangle size at a pixel scale (the painter uses the
    // canvas's; 1 lays out in canvas units).
    TextLayout layout(Vec2 rectSize, float pixelsPerUnit = 1) const;

    void paint(UiBatch& batch, const PaintContext& context) const override;

private:
    TextStyle style() const;
    struct Cache {
        std::string text;
        TextStyle style;
        Vec2 rect{-1, -1};
        float ppu = -1;
        TextLayout layout;
    };
    mutable Cache cache_;
};

}  // namespace engine
