/*
 * Converts between tightly packed RGBA bytes and SDL surfaces, for saving PNGs and loading
 * pictures. Both loading paths end in fromSurface(), which returns its own copy of the pixels, so
 * surfaces can be freed straight afterwards.
 */
#include "engine/render/image_file.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/debug.hpp"

namespace engine {

bool ImageFile::savePng(const ImageData& image, const std::string& path) {
    // The byte count must match exactly, as SDL is handed a bare pointer and would read width *
    // height * 4 bytes from it.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        Debug::logWarning("png: nothing to write to '" + path + "'");
        return false;
    }
    // The surface borrows the image's pixels without copying, so the image must outlive it;
    // SDL_FreeSurface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Debug::logWarning(std::string("png: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Debug::logWarning("png: cannot write '" + path + "': " + IMG_GetError());
    return ok;
}

std::optional<ImageData> ImageFile::load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::nullopt;
    std::optional<ImageData> img = fromSurface(s);
    SDL_FreeSurface(s);
    return img;
}

// The caller keeps ownership of surface; only the converted copy is freed here.
std::optional<ImageData> ImageFile::fromSurface(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    ImageData img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(std::size_t(img.width) * std::size_t(img.height) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because SDL may pad them: a width of 3 needs 12 bytes, but the
    // pitch can be larger.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.rgba.data() + std::size_t(y) * std::size_t(img.width) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
                    std::size_t(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace engine
