/*
 * Turns characters into cached measurements and into glyph bitmaps packed in shared atlas pages. A
 * cache miss goes through font(), which opens a pixel size and outline width once and keeps the
 * result. glyphImage() renders a glyph, crops it, lets place() find it a spot and writes its alpha
 * into the page's image in memory; flushPages() later sends changed pages to their textures.
 * Cached glyphs refer to pages by index, so images_ and pages_ must be emptied together, as
 * setFontFile() and trim() do.
 */
#include "engine/ui/font_library.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

int clampSize(int px) { return std::clamp(px, 1, FontLibrary::kMaxPixelSize); }
// The outline takes the range 0..63 below each multiple of 64, so sizes never share a key: 16 px
// with outline 2 gives 1026, and 17 px starts at 1088.
int fontKey(int px, int outline) { return px * 64 + std::clamp(outline, 0, 63); }
// Outline sits in bits 0..7, size from bit 8 and the code point from bit 24. Callers clamp px
// first; the largest size, 256, needs nine bits and stays well below the code point.
std::uint64_t glyphKey(char32_t cp, int px, int outline) {
    return (std::uint64_t(cp) << 24) | (std::uint64_t(px) << 8) | std::uint64_t(std::clamp(outline, 0, 255));
}

}  // namespace

FontLibrary::FontLibrary() {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Debug::logWarning(std::string("Text cannot be drawn: SDL2_ttf failed to start: ") + TTF_GetError());
        warned_ = true;
    }
}

FontLibrary::~FontLibrary() {
    closeFonts();
    // Fonts have to be closed before the library shuts down, and TTF_Quit() is only owed for a
    // TTF_Init() that succeeded.
    if (ttfReady_) TTF_Quit();
}

FontLibrary& FontLibrary::current() { return Application::current().subsystem<FontLibrary>(); }

void FontLibrary::closeFonts() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

// Everything derived from the old font goes, so pointers handed out by metrics(), glyphMetrics()
// and glyphImage() are dead after this call.
void FontLibrary::setFontFile(std::string path, long face) {
    closeFonts();
    metrics_.clear();
    glyphMetrics_.clear();
    images_.clear();
    pages_.clear();
    path_ = std::move(path);
    face_ = face;
    // A new file may warn once again, unless SDL2_ttf itself failed, which the constructor has
    // already reported.
    warned_ = !ttfReady_;
}

// Returns a handle owned by fonts_, or null. Callers pass a size already clamped to at least 1.
_TTF_Font* FontLibrary::font(int px, int outline) {
    if (!ttfReady_) return nullptr;
    const int key = fontKey(px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), px, face_);
    if (!f) {
        if (!warned_) Debug::logWarning("Text cannot be drawn: font '" + path_ + "' failed to open: " + TTF_GetError());
        warned_ = true;
    } else if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    // The null entry stops a missing file from being opened again on every query; only
    // setFontFile() clears it.
    fonts_[key] = f;  // a failure is remembered too
    return f;
}

bool FontLibrary::available() { return font(16, 0) != nullptr; }

const FontMetrics* FontLibrary::metrics(int px) {
    px = clampSize(px);
    if (auto it = metrics_.find(px); it != metrics_.end()) return &it->second;
    TTF_Font* f = font(px, 0);
    if (!f) return nullptr;
    FontMetrics m;
    m.ascent = float(TTF_FontAscent(f));
    // SDL2_ttf reports the descent as a negative number below the baseline, hence the sign change.
    m.descent = float(-TTF_FontDescent(f));
    m.lineSkip = float(TTF_FontLineSkip(f));
    // An unordered_map does not move its elements when it grows, so the returned pointer outlives
    // later insertions.
    return &(metrics_[px] = m);
}

const GlyphMetrics* FontLibrary::glyphMetrics(char32_t cp, int px) {
    px = clampSize(px);
    const std::uint64_t key = glyphKey(cp, px, 0);
    if (auto it = glyphMetrics_.find(key); it != glyphMetrics_.end()) return &it->second;
    TTF_Font* f = font(px, 0);
    if (!f) return nullptr;
    GlyphMetrics g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // If the query fails, the advance stays 0 and that result is cached like any other.
    if (TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = float(adv);
    g.provided = TTF_GlyphIsProvided32(f, Uint32(cp)) != 0;
    return &(glyphMetrics_[key] = g);
}

float FontLibrary::kerning(char32_t prev, char32_t cp, int px) {
    // Zero stands for no previous character, as at the start of a line.
    if (!prev) return 0;
    TTF_Font* f = font(clampSize(px), 0);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f, Uint32(prev), Uint32(cp))) : 0.0f;
}

// Packs in rows from left to right, trying only the newest page. A 10 pixel wide glyph at cursorX
// 1 covers columns 1..10 and moves the cursor to 12, leaving column 11 empty so that linear
// filtering does not pick up a neighbour. Returns false when the glyph plus its one pixel margins
// exceeds a page.
bool FontLibrary::place(int w, int h, int& page, int& x, int& y) {
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    // The first pass tries the existing page and adds a fresh one if there is no room; the second
    // pass then places the glyph there, which the size check above guarantees will fit.
    for (int i = 0; i < 2; ++i) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            if (p.cursorX + w + 1 > kPageSize) {
                p.cursorX = 1;
                // The row is as high as its tallest glyph, so the next one starts below that plus
                // a one pixel gap.
                p.cursorY += p.rowHeight + 1;
                p.rowHeight = 0;
            }
            if (p.cursorY + h + 1 <= kPageSize) {
                page = int(pages_.size()) - 1;
                x = p.cursorX;
                y = p.cursorY;
                p.cursorX += w + 1;
                p.rowHeight = std::max(p.rowHeight, h);
                return true;
            }
        }
        Page fresh;
        fresh.image.width = fresh.image.height = kPageSize;
        fresh.image.rgba.assign(std::size_t(kPageSize) * kPageSize * 4, 0);
        // Empty texels are transparent white rather than black, so filtering at a glyph's edge
        // fades the alpha without darkening the colour.
        for (std::size_t k = 0; k < fresh.image.rgba.size(); k += 4)
            fresh.image.rgba[k] = fresh.image.rgba[k + 1] = fresh.image.rgba[k + 2] = 255;
        // The texture exists from the start so that draws can name it; the
        // glyphs reach it at flushPages().
        fresh.texture = Texture::fromImage(fresh.image, TextureFilter::Linear);
        pages_.push_back(std::move(fresh));
    }
    return false;
}

const GlyphImage* FontLibrary::glyphImage(char32_t cp, int px, int outline) {
    px = clampSize(px);
    // Same limit as in fontKey(), so the cached image and the opened font agree on the width.
    outline = std::clamp(outline, 0, 63);
    const std::uint64_t key = glyphKey(cp, px, outline);
    if (auto it = images_.find(key); it != images_.end()) return &it->second;
    TTF_Font* f = font(px, outline);
    // Offsets come from the font without outline, whose metrics describe the bare glyph; the
    // stroke's extra width is added by hand below.
    TTF_Font* plain = font(px, 0);
    if (!f || !plain) return nullptr;

    GlyphImage out;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(plain, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, Uint32(cp), SDL_Color{255, 255, 255, 255});
    // RGBA32 fixes the byte order on any platform, so alpha is always the fourth byte of a pixel.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
        SDL_LockSurface(s);
        const auto* px8 = static_cast<const std::uint8_t*>(s->pixels);
        auto alpha = [&](int x, int y) { return px8[std::size_t(y) * std::size_t(s->pitch) + std::size_t(x) * 4 + 3]; };
        // Only the inked part goes into the atlas; the metrics place it.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        int pg = 0, ax = 0, ay = 0;
        // With no inked pixel x1 is still -1 and the test fails; out then keeps page -1, as it
        // does for a glyph too large for a page.
        if (x1 >= x0 && place(x1 - x0 + 1, y1 - y0 + 1, pg, ax, ay)) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            // Taken after place(), which may grow pages_ and move its elements.
            Page& p = pages_[std::size_t(pg)];
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    p.image.rgba[(std::size_t(ay + y) * kPageSize + std::size_t(ax + x)) * 4 + 3] = alpha(x0 + x, y0 + y);
            p.dirty = true;
            out.page = pg;
            out.size = {float(w), float(h)};
            out.uv = {float(ax) / kPageSize, float(ay) / kPageSize, float(w) / kPageSize, float(h) / kPageSize};
            // The stroke reaches outline pixels further left and up: minx 1, maxy 12 and outline 2
            // give (-1, -14).
            out.offset = {float(minx - outline), float(-maxy - outline)};
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    // Blank glyphs and failed renders are stored too, so they are not rendered again.
    return &(images_[key] = out);
}

std::shared_ptr<const Texture> FontLibrary::page(int index) const {
    // Also covers the -1 of a blank glyph.
    if (index < 0 || index >= int(pages_.size())) return nullptr;
    return pages_[std::size_t(index)].texture;
}

void FontLibrary::flushPages() {
    for (Page& p : pages_)
        if (p.dirty && p.texture) {
            // The whole page image is passed on, however few glyphs were added.
            p.texture->setImage(p.image);
            p.dirty = false;
        }
}

void FontLibrary::trim() {
    if (int(pages_.size()) <= kMaxPages) return;
    // Open fonts and metrics stay, so glyphs only have to be rendered and packed again.
    images_.clear();
    pages_.clear();
}

}  // namespace engine
