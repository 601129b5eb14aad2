/*
 * Works out the next day and the remaining wait from the last claim, and converts claims to and
 * from their stored text.
 */
#include "packages/dailyreward/claim_rules.hpp"

#include <algorithm>
#include <charconv>

namespace dailyreward {

Standing standingAt(const std::optional<Claim>& last, std::int64_t now, int dayCount) {
    // The dayCount test also keeps the modulo below from dividing by zero.
    if (!last || dayCount < 1) return {1, 0};
    const std::int64_t since = now - last->time;  // negative: the clock went back
    if (since > kStreakLimit) return {1, 0};
    // With 7 days, a last day of 3 gives 4 and 7 wraps to 1; a stored 9 is first cut to 7, so it
    // gives 1 as well.
    const int next = std::min(last->day, dayCount) % dayCount + 1;
    return {next, since >= kPrizeInterval ? 0 : kPrizeInterval - since};
}

std::string encodeClaim(const Claim& claim) { return std::to_string(claim.time) + ";" + std::to_string(claim.day); }

std::optional<Claim> decodeClaim(std::string_view text) {
    const std::size_t split = text.find(';');
    if (split == std::string_view::npos) return std::nullopt;
    Claim c;
    const std::string_view time = text.substr(0, split), day = text.substr(split + 1);
    auto whole = [](std::string_view s, auto& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole piece must be consumed, so "12x" and a second semicolon are both rejected.
        return !s.empty() && ec == std::errc() && end == s.data() + s.size();
    };
    if (!whole(time, c.time) || !whole(day, c.day)) return std::nullopt;
    if (c.day < 1 || c.time < 0 || c.time > kLatestTime) return std::nullopt;
    return c;
}

}  // namespace dailyreward
