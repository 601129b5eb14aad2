#pragma once
// The UI's font: the system CJK font (WenQuanYi Micro Hei, face 0) through
// SDL2_ttf, opened per pixel size, and a cache of rendered glyphs packed into
// atlas textures (512 x 512 RGBA pages: white, coverage in alpha, tinted
// when drawn). Works without a window. Metric queries never rasterise.
//
// Units are pixels of the size asked for. Glyph offsets are from the pen on
// the baseline to the bitmap's top-left corner, x right, y down.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/ui_batch.hpp"

struct _TTF_Font;

namespace engine {

class Texture;

struct FontMetrics {
    float ascent = 0;    // baseline to the top of tall glyphs
    float descent = 0;   // baseline to the bottom, positive
    float lineSkip = 0;  // baseline to baseline
};

struct GlyphMetrics {
    float advance = 0;
    bool provided = false;  // false: the font draws its "missing" box
};

struct GlyphImage {
    int page = -1;        // -1: nothing to draw (blank glyph)
    UiRect uv;            // 0..1 in the page
    Vec2 offset{0, 0};    // pen on the baseline -> bitmap top-left
    Vec2 size{0, 0};      // pixels
};

class FontLibrary : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::render; }
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPixelSize = 256;
    static constexpr int kMaxPages = 8;  // past this the atlas starts over (at trim)

    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The running Application's fonts (the UI painter makes them).
    static FontLibrary& current();

    // Another font file (tests); drops every cached size and glyph.
    void setFontFile(std::string path, long face = 0);
    // The font opens; false (with one warning) when SDL2_ttf or the file fails.
    bool available();

    // Null when the font is not available. Sizes are clamped to 1..kMaxPixelSize.
    const FontMetrics* metrics(int pixelSize);
    const GlyphMetrics* glyphMetrics(char32_t codepoint, int pixelSize);
    float kerning(char32_t previous, char32_t codepoint, int pixelSize);
    // Renders and packs the glyph on first use; outlinePixels > 0 gives its
    // outline stroke instead. Null when the font is not available.
    const GlyphImage* glyphImage(char32_t codepoint, int pixelSize, int outlinePixels = 0);

    // The atlas page's texture. New glyphs reach it at flushPages().
    std::shared_ptr<const Texture> page(int index) const;
    int pageCount() const { return int(pages_.size()); }
    const ImageData& pageImage(int index) const { return pages_.at(std::size_t(index)).image; }
    std::size_t glyphCount() const { return images_.size(); }
    // Uploads new glyphs into the page textures (once per frame, after painting).
    void flushPages();
    // Starts the atlas over when it outgrew kMaxPages; call between frames only.
    void trim();

private:
    struct Page {
        ImageData image;
        std::shared_ptr<Texture> texture;
        int cursorX = 1, cursorY = 1, rowHeight = 0;
        bool dirty = false;
    };
    _TTF_Font* font(int pixelSize, int outline);
    bool place(int w, int h, int& page, int& x, int& y);
    void closeFonts();

    std::string path_ = kSystemFont;
    long face_ = 0;
    bool ttfReady_ = false;
    bool warned_ = false;
    std::unordered_map<int, _TTF_Font*> fonts_;          // by size * 64 + outline
    std::unordered_map<int, FontMetrics> metrics_;
    std::unordered_map<std::uint64_t, GlyphMetrics> glyphMetrics_;
    std::unordered_map<std::uint64_t, GlyphImage> images_;
    std::vector<Page> pages_;
};

}  // namespace engine
