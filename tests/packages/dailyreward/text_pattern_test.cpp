/*
 * Runs a table of patterns through formatPattern and compares each result with the exact text
 * expected, from zero-padded numbers to placeholders that have to come back unchanged.
 */
#include <gtest/gtest.h>

#include "packages/dailyreward/text_pattern.hpp"

using dailyreward::formatPattern;
using dailyreward::PatternValue;

namespace {

TEST(TextPattern, FillsPlaceholdersPadsNumbersAndLeavesWhatItCannotFill) {
    struct Case {
        const char* pattern;
        std::vector<PatternValue> values;
        const char* expected;
    };
    // D2 is a minimum width: 123 stays 123, and the sign of -3 is not counted, giving -03. Values
    // are picked by index, so "{1} of {0}" with one value fills just the second placeholder.
    const Case cases[] = {
        {"{0:D2}:{1:D2}:{2:D2}", {std::int64_t(7), std::int64_t(5), std::int64_t(9)}, "07:05:09"},
        {"{0:D2}:{1:D2}:{2:D2}", {std::int64_t(123), std::int64_t(0), std::int64_t(59)}, "123:00:59"},
        {"{0:D2}", {std::int64_t(-3)}, "-03"},
        {" {0} ", {std::string("23:59:59")}, " 23:59:59 "},
        {" {0} {1}!", {std::int64_t(100), std::string("Coins")}, " 100 Coins!"},
        {" {0}!", {std::string("Racer")}, " Racer!"},
        {" {0}", {std::int64_t(8)}, " 8"},
        {"每日奖励!", {}, "每日奖励!"},
        {"{1} of {0}", {std::int64_t(1)}, "{1} of 1"},     // no second value
        {"{0:X4} {0:D}", {std::int64_t(5)}, "{0:X4} {0:D}"},  // forms it does not know
        {"{0:D2}", {std::string("ab")}, "{0:D2}"},           // digits of a text
        {"{{0}} {0", {std::int64_t(1)}, "{0} {0"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatPattern(c.pattern, c.values), c.expected) << c.pattern;
}

}  // namespace
