// The match's fixed tables, where a slip in one row would go unseen in play.
#include "game/match/match_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace match {
namespace {

TEST(MatchRules, LevelSlotsAndKickoffRows) {
    // Mode 1 numbers its slots from 0, level 1 giving 0. Modes 2 and 3 share slots: level 4 gives
    // 13 in both, level 10 gives 19.
    EXPECT_EQ(levelSlot(1, 1), 0);
    EXPECT_EQ(levelSlot(1, 10), 9);
    EXPECT_EQ(levelSlot(2, 4), 13);
    EXPECT_EQ(levelSlot(3, 4), 13);
    EXPECT_EQ(levelSlot(3, 10), 19);
    for (auto [mode, level] : {std::pair{0, 1}, {4, 1}, {1, 0}, {2, 11}}) EXPECT_FALSE(levelSlot(mode, level));

    struct Row {
        int mode, level, player, enemyA, enemyB, friendIndex, ball;
    };
    // A -1 means no second enemy or no friend. In the two-enemy rows the indices advance with the
    // level: level 5 has enemies 3 and 4 with friend 1, level 6 has 5 and 6 with friend 2.
    const Row rows[] = {
        {2, 3, 13, 0, -1, -1, 13}, {3, 1, 13, 0, -1, -1, 13}, {2, 4, 14, 1, 2, 0, 14},
        {2, 5, 14, 3, 4, 1, 14},   {3, 6, 15, 5, 6, 2, 15},   {2, 10, 19, 13, 14, 6, 19},
    };
    for (const Row& r : rows) {
        const std::optional<KickoffRow> k = kickoffRow(r.mode, r.level);
        ASSERT_TRUE(k) << r.mode << " " << r.level;
        EXPECT_EQ(k->playerStart, r.player);
        EXPECT_EQ(k->enemyIndices().front(), r.enemyA);
        // With a single enemy, front and back are the same element, so the size check below is
        // what proves there is no second one.
        if (r.enemyB >= 0) EXPECT_EQ(k->enemyIndices().back(), r.enemyB);
        EXPECT_EQ(int(k->enemyIndices().size()), r.enemyB >= 0 ? 2 : 1);
        EXPECT_EQ(k->friendIndex, r.friendIndex);
        EXPECT_EQ(k->ballStart, r.ball);
    }
    // Mode 2 has no row below level 3, though mode 3 has one at level 1.
    for (auto [mode, level] : {std::pair{1, 5}, {2, 1}, {2, 2}, {2, 0}}) EXPECT_FALSE(kickoffRow(mode, level));
}

TEST(MatchRules, PlayingTimesAndTheClockDisplay) {
    struct Case {
        int mode, level;
        float seconds;
    };
    // Modes 1 and 2 give 300 seconds for the levels 11 and 0 here, as does mode 5, but mode 3
    // still gives 90 at level 12.
    const Case cases[] = {{1, 3, 60}, {1, 7, 90}, {1, 11, 300}, {2, 3, 60}, {2, 4, 200}, {2, 8, 200},
                          {2, 9, 460}, {2, 0, 300}, {3, 6, 60}, {3, 7, 90}, {3, 12, 90}, {5, 1, 300}};
    for (const Case& c : cases) EXPECT_EQ(playingTime(c.mode, c.level), c.seconds) << c.mode << " " << c.level;
    EXPECT_EQ(secondHalfTime(6), 60);
    EXPECT_EQ(secondHalfTime(7), 90);

    // Minutes and seconds as the clock computes them from the time left.
    auto show = [](float left) { return clockText(std::floor(left / 60), std::min(std::fmod(left, 60.0f), 59.0f)); };
    EXPECT_EQ(show(125.4f), "2:05");
    // Seconds are rounded for display, so 9.6 shows as 10; the cap at 59 keeps 59.7 from rounding
    // up to 60.
    EXPECT_EQ(show(59.7f), "0:59");
    EXPECT_EQ(show(69.6f), "1:10");
    EXPECT_EQ(show(460), "7:40");
}

TEST(MatchRules, ThresholdsForcesRewardsAndTexts) {
    EXPECT_EQ(quickThreshold(2).goalsToWin, 1);
    EXPECT_EQ(quickThreshold(3).winDelay, 2);
    EXPECT_EQ(quickThreshold(4).winDelay, 4);
    EXPECT_EQ(quickThreshold(6).goalsToLose, 2);
    EXPECT_EQ(quickThreshold(7).goalsToWin, 3);
    EXPECT_EQ(penaltyStrikeForce(1), 550);
    // The force does not simply grow with the argument: 4 gives more than 5.
    EXPECT_EQ(penaltyStrikeForce(4), 1100);
    EXPECT_EQ(penaltyStrikeForce(5), 1000);
    EXPECT_FALSE(penaltyStrikeForce(8));
    EXPECT_EQ(rewardRule(3)->multiplier, 500);
    EXPECT_EQ(*rewardRule(2)->key, "unlockedLevels1");
    EXPECT_FALSE(rewardRule(4));
    EXPECT_EQ(objectiveText(2, 5), "进2球获胜 !!");
    // Mode 3 has a text even for level 42, whereas mode 1 has none outside its levels.
    EXPECT_EQ(objectiveText(3, 42), "得分多能赢");
    EXPECT_FALSE(objectiveText(1, 0));
    EXPECT_FALSE(objectiveText(1, 11));
}

TEST(MatchRules, PlayTimeBuckets) {
    // Bounds are exclusive: exactly 5 falls in the bucket above four, and 0 in none.
    EXPECT_EQ(minutesPlayedBucket(7), "MinutesPlayed:GreaterThanFive");
    EXPECT_EQ(minutesPlayedBucket(5), "MinutesPlayed:GreaterThanFour");
    EXPECT_EQ(minutesPlayedBucket(0.5f), "MinutesPlayed:GreaterThanZero");
    EXPECT_FALSE(minutesPlayedBucket(0));
}

}  // namespace
}  // namespace match
