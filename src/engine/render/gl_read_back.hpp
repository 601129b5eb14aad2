#pragma once
// Reads a framebuffer's colour back into an RGBA picture, top row first and
// opaque, as screenshots and render-to-texture pictures want it.
#include "engine/render/image_file.hpp"

namespace engine {

// framebuffer: a GL framebuffer name, 0 for the window's.
ImageData readFramebufferRgba(unsigned framebuffer, int width, int height);

}  // namespace engine
