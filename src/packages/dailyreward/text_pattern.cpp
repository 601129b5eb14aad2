/*
 * Fills patterns in one pass from left to right. formatPattern() copies plain characters and hands
 * the inside of each placeholder to expand(), which appends the value or refuses. A refusal leaves
 * the output untouched, and that lets the caller copy the placeholder as written. Inserted values
 * are not scanned again, so braces inside a value stay plain text.
 */
#include "packages/dailyreward/text_pattern.hpp"

#include <charconv>

namespace dailyreward {
namespace {

// Reads both value indexes and digit counts. The limit of three characters caps padding at 999
// digits, and the whole text must be a number, so "1x" and "-1" fail.
bool parseIndex(std::string_view s, std::size_t& out) {
    if (s.empty() || s.size() > 3) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "{index}" or "{index:Dn}" -> the text, or false when the form is unknown.
bool expand(std::string_view inside, const std::vector<PatternValue>& values, std::string& out) {
    const std::size_t colon = inside.find(':');
    std::size_t index = 0;
    if (!parseIndex(inside.substr(0, colon), index) || index >= values.size()) return false;
    const PatternValue& v = values[index];
    if (colon == std::string_view::npos) {
        out += std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::to_string(std::get<std::int64_t>(v));
        return true;
    }
    const std::string_view format = inside.substr(colon + 1);
    std::size_t digits = 0;
    if (format.size() < 2 || (format[0] != 'D' && format[0] != 'd') || !parseIndex(format.substr(1), digits) ||
        !std::holds_alternative<std::int64_t>(v))
        return false;
    const std::int64_t n = std::get<std::int64_t>(v);
    // Negating as unsigned keeps the smallest 64-bit value from overflowing. The sign is added
    // after padding and not counted: -7 with D2 gives "-07".
    std::string body = std::to_string(n < 0 ? -static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
    if (body.size() < digits) body.insert(0, digits - body.size(), '0');
    if (n < 0) out += '-';
    out += body;
    return true;
}

}  // namespace

std::string formatPattern(std::string_view pattern, const std::vector<PatternValue>& values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
        // value.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && expand(pattern.substr(i + 1, close - i - 1), values, out)) {
                i = close;
                continue;
            }
        }
        // An unmatched or refused brace is copied alone; the characters after it then pass through
        // the loop as usual.
        out += c;
    }
    return out;
}

}  // namespace dailyreward
