#pragma once
// The sky's cloud pattern: tileable fractal value noise, made once on the CPU
// so the sky shader needs a single texture read per pixel.
#include "engine/net/image_data.hpp"

namespace engine {

// size x size pixels (size a power of two, at least 16), grey in r, g, b; alpha 255.
ImageData makeCloudNoise(int size, unsigned seed);

}  // namespace engine
