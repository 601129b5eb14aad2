/*
 * Keeps the CPU side of a picture, either as pixels given up front or as a callback that makes
 * them on demand. Readers go through image() or averageColor(), and both call ensurePixels(),
 * which fills image_ behind a const interface. The factories check their input before
 * constructing, and setImage() swaps the content in place, so holders of the shared pointer see
 * the new picture.
 */
#include "engine/render/texture.hpp"

#include "engine/core/debug.hpp"
#include "engine/render/image_file.hpp"

namespace engine {
namespace {

// Four bytes per pixel, so 2x2 needs exactly 16. The sides are widened to size_t before
// multiplying, because the product of two large ints could overflow.
bool validImage(const ImageData& img) {
    return img.width > 0 && img.height > 0 && img.rgba.size() == std::size_t(img.width) * std::size_t(img.height) * 4;
}

ImageData whitePixel() { return ImageData{1, 1, {255, 255, 255, 255}}; }

}  // namespace

// Members initialise in declaration order, image_ first, so width_ and height_ come from the image
// really kept: 1x1 when the white pixel stepped in.
Texture::Texture(ImageData image, TextureFilter filter, TextureWrap wrap)
    : image_(validImage(image) ? std::move(image) : whitePixel()),
      width_(image_.width),
      height_(image_.height),
      filter_(filter),
      wrap_(wrap) {}

Texture::Texture(int width, int height, std::function<ImageData()> draw, TextureFilter filter, TextureWrap wrap)
    : draw_(std::move(draw)), width_(width), height_(height), filter_(filter), wrap_(wrap) {}

Texture::~Texture() { GpuResources::release(gpu_, GpuResources::Kind::Texture); }

std::shared_ptr<Texture> Texture::fromImage(ImageData image, TextureFilter filter, TextureWrap wrap) {
    // Only logs: the constructor makes the same check and substitutes white silently. It has to
    // run before the move below, which empties image.
    if (!validImage(image))
        Debug::logWarning("texture: image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                          " with " + std::to_string(image.rgba.size()) + " bytes is not valid; using white");
    return std::make_shared<Texture>(std::move(image), filter, wrap);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, TextureFilter filter) {
    std::optional<ImageData> img = ImageFile::fromSurface(surface);
    if (!img || !validImage(*img)) return nullptr;
    return std::make_shared<Texture>(std::move(*img), filter, TextureWrap::Clamp);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, TextureFilter filter, TextureWrap wrap) {
    std::optional<ImageData> img = ImageFile::load(path);
    if (!img || !validImage(*img)) {
        Debug::logWarning("texture: cannot read '" + path + "'");
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(*img), filter, wrap);
}

std::shared_ptr<Texture> Texture::drawn(int width, int height, std::function<ImageData()> draw, TextureFilter filter,
                                        TextureWrap wrap) {
    if (width <= 0 || height <= 0 || !draw) {
        Debug::logWarning("texture: a drawn picture of " + std::to_string(width) + "x" + std::to_string(height) +
                          " is not valid; using white");
        return std::make_shared<Texture>(whitePixel(), filter, wrap);
    }
    // Plain new because this constructor is private and std::make_shared could not call it.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(draw), filter, wrap));
}

void Texture::ensurePixels() const {
    if (!image_.rgba.empty() || !draw_) return;
    ImageData img = draw_();
    if (img.width != width_ || img.height != height_ || !validImage(img)) {
        Debug::logWarning("texture: a picture drawn as " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                          " was promised as " + std::to_string(width_) + "x" + std::to_string(height_) +
                          "; using white");
        // The replacement keeps the promised size, since width() and height() have reported it
        // from the start.
        img = ImageData{width_, height_, std::vector<std::uint8_t>(std::size_t(width_) * std::size_t(height_) * 4, 255)};
    }
    image_ = std::move(img);
}

const ImageData& Texture::image() const {
    ensurePixels();
    return image_;
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> t = std::make_shared<Texture>(whitePixel());
    return t;
}

void Texture::setImage(ImageData image) {
    image_ = validImage(image) ? std::move(image) : whitePixel();
    // Without dropping the callback, a later ensurePixels() could bring the old drawing back.
    draw_ = nullptr;
    width_ = image_.width;
    height_ = image_.height;
    average_.reset();
    ++version_;
}

Color Texture::averageColor() const {
    if (!average_) {
        // Must be noted before ensurePixels(), after which fresh pixels look the same as ones
        // already held.
        const bool drawnNow = draw_ && image_.rgba.empty();
        ensurePixels();
        double sum[4] = {0, 0, 0, 0};
        const std::size_t n = image_.rgba.size() / 4;
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += image_.rgba[i * 4 + std::size_t(c)];
        // Turns byte sums into 0..1 means. One opaque white and one opaque black pixel give red
        // 255 / (255 * 2) = 0.5 and alpha 510 / 510 = 1.
        const double scale = n ? 1.0 / (255.0 * double(n)) : 0.0;
        average_ = Color(float(sum[0] * scale), float(sum[1] * scale), float(sum[2] * scale), float(sum[3] * scale));
        // Drawn only for their mean (a texture below its quality level): not kept.
        if (drawnNow) image_ = ImageData{};
    }
    return *average_;
}

}  // namespace engine
