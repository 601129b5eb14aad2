#include "engine/render/render_texture.hpp"

#include <algorithm>

#include "engine/net/image_data.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

ImageData filled(int w, int h, Color c) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128.
    const auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const std::uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) std::copy(px, px + 4, img.rgba.begin() + std::ptrdiff_t(i));
    return img;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, Color placeholder)
    : width_(std::clamp(width, 1, 4096)), height_(std::clamp(height, 1, 4096)) {
    // Drawn when first shown: a card hides it until its render arrives, so
    // most placeholders never take their w x h pixels at all.
    const int w = width_, h = height_;
    texture_ = Texture::drawn(w, h, [w, h, placeholder] { return filled(w, h, placeholder); }, TextureFilter::Linear,
                              TextureWrap::Clamp);
}

void RenderTexture::storeRender(ImageData image) {
    // A picture of another size is dropped and not counted.
    if (image.width != width_ || image.height != height_) return;
    texture_->setImage(std::move(image));
    ++renderCount_;
}

}  // namespace engine
