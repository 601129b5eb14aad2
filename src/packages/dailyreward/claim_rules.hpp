#pragma once
// When a daily prize is due and which day of the sequence it is, from the
// last claim and the calendar clock (seconds since 1970, engine::WallClock):
//
// - no claim yet: day 1, due now;
// - a prize is due 24 h after the last claim; before that it counts down;
// - a claim more than 48 h after the previous one starts again at day 1;
// - after the last day of the list the sequence starts again at day 1.
//
// A clock moved back only lengthens the wait (the last claim lies ahead of
// it), however far back it goes, so it never pays twice; a clock moved
// forward makes at most the one prize due, as a claim is stamped with the
// clock that made it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dailyreward {

inline constexpr std::int64_t kPrizeInterval = 24 * 3600;  // seconds from a claim to the next prize
inline constexpr std::int64_t kStreakLimit = 48 * 3600;    // later than this, the sequence starts again
// The last second of the year 9999: no clock the game reads goes past it, so
// a later stamp is a damaged record (and would overflow the wait).
inline constexpr std::int64_t kLatestTime = 253'402'300'799;

struct Claim {
    std::int64_t time = 0;  // WallClock seconds when it was claimed
    int day = 1;            // from 1
    bool operator==(const Claim&) const = default;
};

// Where the sequence stands at `now` for a list of `dayCount` days (>= 1).
struct Standing {
    int day = 1;                   // the day the next claim pays, 1..dayCount
    std::int64_t secondsLeft = 0;  // until it may be claimed; 0: it may be now
    bool ready() const { return secondsLeft == 0; }
};
Standing standingAt(const std::optional<Claim>& last, std::int64_t now, int dayCount);

// The stored form of a claim: "<time>;<day>".
std::string encodeClaim(const Claim& claim);
// No claim for anything the game could not have written: not two whole
// numbers, a day below 1, a time below 0 or past kLatestTime. A time ahead of the clock is
// kept, however far: the clock may have been set back (or lost its battery),
// and reading it as no claim would pay again. A day past the list's end is
// kept (standingAt reads it as the last).
std::optional<Claim> decodeClaim(std::string_view text);

}  // namespace dailyreward
