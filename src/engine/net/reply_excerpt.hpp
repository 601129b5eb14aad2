#pragma once
// What of a reply from outside goes into the log: its server decides how
// large it is and what it says, so only its first bytes are quoted.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr std::size_t kReplyExcerptBytes = 200;

// The body itself when it is at most maxBytes long; else its first bytes, cut
// before a character that would not fit, then "... (N bytes)". Control
// characters are left for the log to escape.
std::string replyExcerpt(std::string_view body, std::size_t maxBytes = kReplyExcerptBytes);

}  // namespace engine
