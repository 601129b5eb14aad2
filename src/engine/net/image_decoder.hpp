#pragma once
// Decodes downloaded picture bytes. Only PNG and JPEG are accepted (their
// decoders are the hardened ones), and the size in the header is checked
// before anything is decoded, so a small file cannot ask for gigabytes.
#include <string>
#include <string_view>

#include "engine/net/image_data.hpp"

namespace engine {

// Sets up the PNG and JPEG decoders; safe to call again and from any thread.
void initImageDecoders();

// Fills out with RGBA8 pixels; returns "" on success, else why it failed.
// maxSide: the largest width and height accepted, in pixels.
std::string decodeImage(std::string_view bytes, int maxSide, ImageData& out);

}  // namespace engine
