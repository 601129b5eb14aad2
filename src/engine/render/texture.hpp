#pragma once
// A picture for materials and the UI. It keeps its pixels on the CPU (hit
// tests, headless runs, re-upload to a new GL context) and uploads itself to
// the GL context lazily, on first draw. Shared through std::shared_ptr.
#include <cstdint>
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
    // A shared 1x1 opaque white texture.
    static const std::shared_ptr<Texture>& white();

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const ImageData& image() const { return image_; }
    TextureFilter filter() const { return filter_; }
    TextureWrap wrap() const { return wrap_; }
    // Replaces the pixels; uploaded again on next use.
    void setImage(ImageData image);
    std::uint64_t version() const { return version_; }
    // The mean of all pixels (straight alpha), worked out once per image.
    Color averageColor() const;

    // Renderer use: binds this texture to the active texture unit, uploading if
    // needed. A mipmapped texture blends two mip levels when asked (trilinear),
    // else reads the nearest one, which a software rasterizer does far faster.
    void bind(bool blendMipLevels = true) const;

private:
    ImageData image_;
    TextureFilter filter_;
    TextureWrap wrap_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
    mutable int minFilter_ = 0;  // the GL minifying filter last set on gpu_
    mutable std::optional<Color> average_;
};

}  // namespace engine
