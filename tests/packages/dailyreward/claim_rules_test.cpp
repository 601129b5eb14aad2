/*
 * Checks the arithmetic that turns the last claim, the current time and the length of the list
 * into a day on offer and a wait, and the text form in which a claim is kept. The time is passed
 * in as a plain number, so no game has to run. The first test sends a table of rows through
 * standingAt; the second round-trips claims through encodeClaim and decodeClaim, then feeds the
 * decoder texts it must turn into nullopt.
 */
#include <gtest/gtest.h>

#include "packages/dailyreward/claim_rules.hpp"

using namespace dailyreward;

namespace {

constexpr std::int64_t kT = 1'800'000'000;  // a claim's time
constexpr std::int64_t kHour = 3600, kDay = 24 * kHour;

TEST(ClaimRules, DayAndTimeLeftFollowTheLastClaim) {
    struct Case {
        const char* what;
        std::optional<Claim> last;
        std::int64_t now;
        int dayCount;
        int day;
        std::int64_t left;
    };
    // The next day opens at kT + kDay and stays on offer up to and including kT + 2 * kDay; one
    // second more gives day 1. A clock behind the claim lengthens the wait: an hour back leaves 24
    // + 1 = 25 hours.
    const Case cases[] = {
        {"no claim yet", std::nullopt, kT, 8, 1, 0},
        {"an hour after day 1", Claim{kT, 1}, kT + kHour, 8, 2, 23 * kHour},
        {"a second before 24 h", Claim{kT, 1}, kT + kDay - 1, 8, 2, 1},
        {"24 h after", Claim{kT, 1}, kT + kDay, 8, 2, 0},
        {"48 h after", Claim{kT, 5}, kT + 2 * kDay, 8, 6, 0},
        {"past 48 h the sequence starts again", Claim{kT, 5}, kT + 2 * kDay + 1, 8, 1, 0},
        {"a week later", Claim{kT, 7}, kT + 7 * kDay, 8, 1, 0},
        {"after the last day comes day 1", Claim{kT, 8}, kT + 25 * kHour, 8, 1, 0},
        {"clock an hour back", Claim{kT, 2}, kT - kHour, 8, 3, kDay + kHour},
        {"clock 300 days back", Claim{kT, 2}, kT - 300 * kDay, 8, 3, 301 * kDay},
        {"clock back to 1970", Claim{kT, 2}, 0, 8, 3, kT + kDay},
        {"a claim in the year 9999", Claim{kLatestTime, 2}, kT, 8, 3, kLatestTime - kT + kDay},
        {"a day past a shorter list counts as its last", Claim{kT, 12}, kT + kDay, 8, 1, 0},
    };
    for (const Case& c : cases) {
        const Standing s = standingAt(c.last, c.now, c.dayCount);
        EXPECT_EQ(s.day, c.day) << c.what;
        EXPECT_EQ(s.secondsLeft, c.left) << c.what;
        EXPECT_EQ(s.ready(), c.left == 0) << c.what;
    }
}

TEST(ClaimRules, OnlyARecordTheGameCouldHaveWrittenIsRead) {
    EXPECT_EQ(decodeClaim(encodeClaim({kT, 3})), (Claim{kT, 3}));
    // However far ahead of today's clock: the clock may be the one that is wrong.
    EXPECT_EQ(decodeClaim(encodeClaim({kLatestTime, 2})), (Claim{kLatestTime, 2}));
    // The whole text has to match: a leading space, a trailing letter or a third field rejects the
    // record instead of being skipped over.
    const std::string broken[] = {
        "",
        "garbage",
        "1800000000",
        "1800000000;",
        ";3",
        "1800000000;3;1",
        "1800000000;3x",
        " 1800000000;3",
        "1800000000;0",
        "1800000000;-2",
        "-5;2",
        "99999999999999999999999;2",
        "1800000000;99999999999",
        std::to_string(kLatestTime + 1) + ";2",  // past the year 9999
    };
    for (const std::string& text : broken) EXPECT_EQ(decodeClaim(text), std::nullopt) << text;
}

}  // namespace
