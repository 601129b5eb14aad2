#pragma once
// The match's fixed tables: level slots, penalty strike forces, quick-mode
// goal thresholds, kick-off rows, playing times and reward coins. Pure
// functions of mode and level, so the scripts read like their rules and the
// tables can be checked on their own.
#include <optional>
#include <span>
#include <string>

namespace match {

inline constexpr int kPenalty = 1;
inline constexpr int kQuick = 2;
inline constexpr int kTournament = 3;

inline bool validLevel(int level) { return level >= 1 && level <= 10; }
inline bool validMode(int mode) { return mode >= kPenalty && mode <= kTournament; }

// Shared index of the level set-up's `levels`, `startingPoints` and
// `startingBalls`; nothing outside the three modes and ten levels.
std::optional<int> levelSlot(int mode, int level);

// Penalty levels that set the ball's strike force (others keep it).
std::optional<int> penaltyStrikeForce(int level);

struct QuickThreshold {
    int goalsToWin;
    float winDelay;   // game seconds from the deciding goal to the win
    int goalsToLose;
};
QuickThreshold quickThreshold(int level);  // level 1..10

// Who goes back where after a goal that does not decide, and at half-time.
struct KickoffRow {
    int playerStart;
    int enemies[2];
    int enemyCount;
    int friendIndex;  // -1: none
    int ballStart;
    std::span<const int> enemyIndices() const { return {enemies, std::size_t(enemyCount)}; }
};
std::optional<KickoffRow> kickoffRow(int mode, int level);

// Seconds per period chosen when the clock starts.
float playingTime(int mode, int level);
// The second half's time at half-time: 60 s for levels 1 to 6, 90 s otherwise.
float secondHalfTime(int level);
// "{0:0}:{1:00}": whole minutes, a colon, seconds as two digits.
std::string clockText(float minutes, float seconds);

// The progress key and coin multiplier of a mode; none outside 1..3.
struct RewardRule {
    const std::string* key;
    int multiplier;
};
std::optional<RewardRule> rewardRule(int mode);

// The objective box's text for a mode and level; none keeps the scene's text.
std::optional<std::string> objectiveText(int mode, int level);

// The play-time bucket for minutes played; none at 0 or less.
std::optional<std::string> minutesPlayedBucket(float minutes);

}  // namespace match
