/*
 * Reads a framebuffer into a temporary buffer, then copies it row by row upside down and makes it
 * opaque.
 */
#include "engine/render/gl_read_back.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

namespace engine {

ImageData readFramebufferRgba(unsigned framebuffer, int width, int height) {
    ImageData img;
    // A zero or negative size gives an empty picture and leaves GL untouched.
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    std::vector<std::uint8_t> raw(img.rgba.size());
    // The read binding and pack alignment stay changed afterwards; callers that depend on either
    // must set it again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)  // GL rows run bottom to top
        std::memcpy(img.rgba.data() + std::size_t(y) * row, raw.data() + std::size_t(height - 1 - y) * row, row);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine
