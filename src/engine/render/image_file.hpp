#pragma once
// Reading and writing pictures on disk (PNG screenshots, test images).
#include <optional>
#include <string>

#include "engine/net/image_data.hpp"

struct SDL_Surface;

namespace engine {

class ImageFile {
public:
    // Writes rgba as a PNG. False (and a warning) when the image is not valid or writing fails.
    static bool savePng(const ImageData& image, const std::string& path);
    // Any format SDL2_image reads, as RGBA; nullopt when it cannot be read.
    static std::optional<ImageData> load(const std::string& path);
    // The pixels of any SDL surface, as RGBA; nullopt for a null or unconvertible one.
    static std::optional<ImageData> fromSurface(SDL_Surface* surface);
};

}  // namespace engine
