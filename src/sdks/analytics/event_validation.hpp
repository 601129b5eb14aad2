#pragma once
// What the collector accepts. An event that fails these checks is logged and
// dropped by the Tracker; it never reaches the queue.
#include <string_view>

namespace sdk::analytics {

// 1 to 64 characters, each an ASCII letter or digit, a space or one of -_.()!?
bool isValidEventPart(std::string_view part);
// 1 to 5 valid parts joined by ':'.
bool isValidEventId(std::string_view id);
// Advert SDK names and placements: 1 to 64 bytes without control characters.
bool isValidAdField(std::string_view text);

}  // namespace sdk::analytics
