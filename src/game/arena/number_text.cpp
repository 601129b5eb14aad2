/*
 * Formats a float through a stack buffer and std::to_chars, then capitalises the exponent letter.
 */
#include "game/arena/number_text.hpp"

#include <charconv>

namespace arena {

std::string numberText(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating null, so r.ptr marks the end.
    std::string text(buf, r.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace arena
