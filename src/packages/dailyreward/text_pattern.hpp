#pragma once
// The panel's texts are patterns set in the scene: "{0}" takes the first
// value, "{1}" the second, "{0:D2}" a number with at least two digits
// (zero-padded, "07"); "{{" and "}}" are literal braces. A placeholder
// without a value, or of a form not listed, stays in the text as written.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dailyreward {

using PatternValue = std::variant<std::int64_t, std::string>;

std::string formatPattern(std::string_view pattern, const std::vector<PatternValue>& values);

}  // namespace dailyreward
