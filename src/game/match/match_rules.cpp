/*
 * Answers questions about a mode and level from fixed tables and keeps no changing state. Lookups
 * that may have no answer return an empty optional, whereas the goal thresholds and playing times
 * fall back to a value for any input. Slot numbers index arrays that LevelManager holds, so a
 * change to the numbering has to be matched in the scene.
 */
#include "game/match/match_rules.hpp"

#include <array>
#include <cmath>
#include <cstdio>

#include "game/state/game_constants.hpp"

namespace match {

std::optional<int> levelSlot(int mode, int level) {
    if (!validLevel(level)) return std::nullopt;
    if (mode == kPenalty) return level - 1;
    // Penalty levels take slots 0 to 9, and quick and tournament share 10 to 19: level 4 of either
    // gives 13.
    if (mode == kQuick || mode == kTournament) return level + 9;
    return std::nullopt;
}

std::optional<int> penaltyStrikeForce(int level) {
    // The first entry is level 1. Levels 8 to 10 lie past the table and get nothing, so
    // loadLevel() leaves the ball's force alone.
    static constexpr std::array<int, 7> kForces{550, 750, 750, 1100, 1000, 750, 750};
    if (level >= 1 && level <= int(kForces.size())) return kForces[std::size_t(level - 1)];
    return std::nullopt;
}

QuickThreshold quickThreshold(int level) {
    if (level <= 2) return {1, 4, 1};
    if (level == 3) return {2, 2, 2};
    if (level <= 6) return {2, 4, 2};
    return {3, 4, 3};
}

std::optional<KickoffRow> kickoffRow(int mode, int level) {
    // Quick levels 1 and 2 end on their first goal: no row.
    if (mode == kQuick && (level == 1 || level == 2)) return std::nullopt;
    if (mode != kQuick && mode != kTournament) return std::nullopt;
    if (!validLevel(level)) return std::nullopt;
    // These levels have a single opponent: enemyCount is 1, so enemyIndices() yields only the
    // first 0 and the second is filler.
    if (level <= 3) return KickoffRow{13, {0, 0}, 1, -1, 13};
    static constexpr std::array<KickoffRow, 7> kRows{{
        {14, {1, 2}, 2, 0, 14},
        {14, {3, 4}, 2, 1, 14},
        {15, {5, 6}, 2, 2, 15},
        {16, {7, 8}, 2, 3, 16},
        {17, {9, 10}, 2, 4, 17},
        {18, {11, 12}, 2, 5, 18},
        {19, {13, 14}, 2, 6, 19},
    }};
    // Only levels 4 to 10 get this far, which keeps the index within 0 to 6.
    return kRows[std::size_t(level - 4)];
}

float playingTime(int mode, int level) {
    if (!validLevel(level)) return mode == kTournament ? 90 : 300;
    switch (mode) {
        case kPenalty: return level <= 6 ? 60 : 90;
        case kQuick: return level <= 3 ? 60 : level <= 8 ? 200 : 460;
        case kTournament: return level <= 6 ? 60 : 90;
        default: return 300;
    }
}

float secondHalfTime(int level) { return level >= 1 && level <= 6 ? 60 : 90; }

std::string clockText(float minutes, float seconds) {
    // Rounded half away from zero, as the display pattern does.
    char buf[32];
    // The seconds are padded to two digits, so 1 and 4.6 give "1:05". A value of 59.5 or more
    // would print as 60, so the caller has to cap it.
    std::snprintf(buf, sizeof buf, "%ld:%02ld", std::lround(minutes), std::lround(seconds));
    return buf;
}

std::optional<RewardRule> rewardRule(int mode) {
    switch (mode) {
        // The rule points at the GameConstants string and does not copy it, so a changed key is
        // seen by whoever dereferences it later.
        case kPenalty: return RewardRule{&GameConstants::unlockedLevels, 400};
        case kQuick: return RewardRule{&GameConstants::unlockedLevels1, 400};
        case kTournament: return RewardRule{&GameConstants::unlockedLevels2, 500};
        default: return std::nullopt;
    }
}

std::optional<std::string> objectiveText(int mode, int level) {
    static const std::array<const char*, 10> kPenaltyTexts{
        "在球场中央进球 !!",         "在球场右路中路进球 !!",    "在球场的左中路进球 !!",
        "在球场中央进球!!",          "在球场右路射门得分 !!",    "在球场左路射门得分 !!",
        "防守中路1-对手的球门 !! ",  "防守右路1-对手的球门 !!", "防守左中路1-对手的球门!!",
        "从你的半场得分 !! ",
    };
    std::optional<std::string> text;
    if (mode == kPenalty && validLevel(level)) text = kPenaltyTexts[std::size_t(level - 1)];
    if (mode == kQuick && validLevel(level))
        text = level <= 2 ? "进1球获胜 !!" : level <= 6 ? "进2球获胜 !!" : "进3球获胜 !!";
    // Tournament has one text for every level and, unlike the other two modes, does not check the
    // level's range.
    if (mode == kTournament) text = "得分多能赢";
    return text;
}

std::optional<std::string> minutesPlayedBucket(float minutes) {
    static constexpr std::array<const char*, 6> kNames{"Zero", "One", "Two", "Three", "Four", "Five"};
    // Runs from the highest bound down so that the first match is the tightest: 3.5 minutes passes
    // 5 and 4 by and ends at "Three". The comparison is strict, so exactly 3 minutes falls to
    // "Two".
    for (int bound = 5; bound >= 0; --bound)
        if (minutes > float(bound)) return std::string("MinutesPlayed:GreaterThan") + kNames[std::size_t(bound)];
    return std::nullopt;
}

}  // namespace match
