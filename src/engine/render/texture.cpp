#include "engine/render/texture.hpp"

#include "engine/core/debug.hpp"
#include "engine/render/image_file.hpp"

namespace engine {
namespace {

bool validImage(const ImageData& img) {
    return img.width > 0 && img.height > 0 && img.rgba.size() == std::size_t(img.width) * std::size_t(img.height) * 4;
}

ImageData whitePixel() { return ImageData{1, 1, {255, 255, 255, 255}}; }

}  // namespace

Texture::Texture(ImageData image, TextureFilter filter, TextureWrap wrap)
    : image_(validImage(image) ? std::move(image) : whitePixel()), filter_(filter), wrap_(wrap) {}

Texture::~Texture() { GpuResources::release(gpu_, GpuResources::Kind::Texture); }

std::shared_ptr<Texture> Texture::fromImage(ImageData image, TextureFilter filter, TextureWrap wrap) {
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

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> t = std::make_shared<Texture>(whitePixel());
    return t;
}

void Texture::setImage(ImageData image) {
    image_ = validImage(image) ? std::move(image) : whitePixel();
    average_.reset();
    ++version_;
}

Color Texture::averageColor() const {
    if (!average_) {
        double sum[4] = {0, 0, 0, 0};
        const std::size_t n = image_.rgba.size() / 4;
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += image_.rgba[i * 4 + std::size_t(c)];
        const double scale = n ? 1.0 / (255.0 * double(n)) : 0.0;
        average_ = Color(float(sum[0] * scale), float(sum[1] * scale), float(sum[2] * scale), float(sum[3] * scale));
    }
    return *average_;
}

}  // namespace engine
