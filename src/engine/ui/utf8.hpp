#pragma once
// UTF-8 decoding for the text renderer.
#include <string>
#include <string_view>

namespace engine {

// Malformed bytes become U+FFFD, one per bad byte; never throws.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
