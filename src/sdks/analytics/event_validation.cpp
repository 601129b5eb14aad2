/*
 * Checks event ids and advert texts byte by byte, with no locale functions, so the answer depends
 * on the text alone.
 */
#include "sdks/analytics/event_validation.hpp"

namespace sdk::analytics {
namespace {
constexpr std::size_t kMaxPart = 64;
constexpr int kMaxParts = 5;

bool allowed(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case ' ': case '-': case '_': case '.': case '(': case ')': case '!': case '?': return true;
        default: return false;
    }
}
}  // namespace

bool isValidEventPart(std::string_view part) {
    if (part.empty() || part.size() > kMaxPart) return false;
    for (char c : part)
        if (!allowed(c)) return false;
    return true;
}

bool isValidEventId(std::string_view id) {
    int parts = 0;
    for (;;) {
        const auto colon = id.find(':');
        // The last part has no colon, so substr(0, npos) takes all that is left. For "a:" the
        // second pass sees an empty part and fails; a sixth part fails on the count.
        if (++parts > kMaxParts || !isValidEventPart(id.substr(0, colon))) return false;
        if (colon == std::string_view::npos) return true;
        id.remove_prefix(colon + 1);
    }
}

bool isValidAdField(std::string_view text) {
    if (text.empty() || text.size() > kMaxPart) return false;
    // Read as unsigned, bytes from 0x80 up (UTF-8 names) pass; as negative signed chars they would
    // count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace sdk::analytics
