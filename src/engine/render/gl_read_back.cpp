#include "engine/render/gl_read_back.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

namespace engine {

ImageData readFramebufferRgba(unsigned framebuffer, int width, int height) {
    ImageData img;
    if (width <= 0 || height <= 0) return img;
    img.width = width;
    img.height = height;
    img.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL rows run bottom to top: turned over in place, as a second copy of a
    // window-sized picture would be megabytes on top of the peak.
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = img.rgba.data() + std::size_t(y) * row;
        std::uint8_t* bottom = img.rgba.data() + std::size_t(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace engine
