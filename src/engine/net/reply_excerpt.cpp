#include "engine/net/reply_excerpt.hpp"

namespace engine {

std::string replyExcerpt(std::string_view body, std::size_t maxBytes) {
    if (body.size() <= maxBytes) return std::string(body);
    std::size_t cut = maxBytes;
    // Back to the start of a UTF-8 sequence, so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    return std::string(body.substr(0, cut)) + "... (" + std::to_string(body.size()) + " bytes)";
}

}  // namespace engine
