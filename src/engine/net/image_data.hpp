#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA, rows top to bottom, width * 4 bytes a row,
// no padding. The renderer uploads it as a texture.
struct ImageData {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
