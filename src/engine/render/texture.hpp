#pragma once
// A picture for materials and the UI. It uploads itself to the GL context
// lazily, on first draw. Shared through std::shared_ptr.
//
// Pixels given as an image are kept on the CPU (hit tests, headless runs,
// re-upload to a new GL context). A drawn texture instead holds the code that
// draws it: its pixels are made the first time anything reads or binds it
// (a headless run that never shows it never draws it), and once they are
// uploaded the CPU copy is dropped, to be drawn again only if asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"
#include "engine/render/gpu_resources.hpp"

struct SDL_Surface;

namespace engine {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    explicit Texture(ImageData image, TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // An invalid image (wrong size of rgba) gives a 1x1 white texture and a warning.
    static std::shared_ptr<Texture> fromImage(ImageData image, TextureFilter filter = TextureFilter::Linear,
                                              TextureWrap wrap = TextureWrap::Clamp);
    // Copies the surface's pixels (any SDL format, e.g. SDL2_ttf's glyph runs);
    // the caller keeps ownership of the surface. nullptr for a null or unconvertible surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, TextureFilter filter = TextureFilter::Linear);
    // Decodes a PNG/JPEG file; nullptr (and a warning) when it cannot be read.
    static std::shared_ptr<Texture> load(const std::string& path, TextureFilter filter = TextureFilter::Mipmapped,
                                         TextureWrap wrap = TextureWrap::Repeat);
    // A width x height picture that `draw` makes when first needed (main
    // thread). A drawing of another size is logged and shown as white.
    static std::shared_ptr<Texture> drawn(int width, int height, std::function<ImageData()> draw,
                                          TextureFilter filter = TextureFilter::Linear,
                                          TextureWrap wrap = TextureWrap::Clamp);
    // A shared 1x1 opaque white texture.
    static const std::shared_ptr<Texture>& white();

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels; a drawn texture draws them first if it holds none. The
    // reference holds until the texture is next bound or prepared.
    const ImageData& image() const;
    // Whether the CPU copy of the pixels is there now (a drawn texture's comes and goes).
    bool hasPixels() const { return !image_.rgba.empty(); }
    // Whether the live GL context holds this version of the picture.
    bool uploaded() const;
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    // Replaces the pixels (a drawn texture becomes a plain one); uploaded again on next use.
    void setImage(ImageData image);
    std::uint64_t version() const { return version_; }
    // The mean of all pixels (straight alpha), worked out once per image.
    Color averageColor() const;
    // Shifts which mip level a mipmapped picture is read from: -1 reads the
    // level twice as sharp. Seen at a slant a surface is squeezed one way and
    // the level that fits that way blurs it the other way too; a sharper
    // level keeps detail there for a little grain. Applied when uploaded.
    void setLodBias(float levels) { lodBias_ = levels; }
    float lodBias() const { return lodBias_; }

    // Ready to draw now rather than at its first draw (a preload): the
    // pixels drawn and, with a live GL context, uploaded, after which a
    // drawn texture holds no CPU copy. Leaves the texture bound.
    void prepare() const;

    // How a mipmapped texture is read where it is drawn smaller than its pixels.
    enum class Minify {
        Trilinear,     // two mip levels blended
        NearestLevel,  // the nearest level, bilinear: a software rasterizer does it far faster
        NearestTexel,  // the nearest level's nearest texel: faster still, a little grainier
    };
    // Renderer use: binds this texture to the active texture unit, uploading if
    // needed. Magnified, a smooth texture is always read bilinear.
    void bind(Minify minify = Minify::Trilinear) const;

private:
    Texture(int width, int height, std::function<ImageData()> draw, TextureFilter filter, TextureWrap wrap);
    void ensurePixels() const;

    mutable ImageData image_;
    std::function<ImageData()> draw_;  // empty: the pixels are the image given
    int width_ = 1, height_ = 1;
    TextureFilter filter_;
    TextureWrap wrap_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
    mutable int minFilter_ = 0;  // the GL minifying filter last set on gpu_
    float lodBias_ = 0;
    mutable std::optional<Color> average_;
};

}  // namespace engine
