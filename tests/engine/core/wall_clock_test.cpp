/*
 * Checks that a set time replaces the system time, changes only through explicit calls, and is
 * dropped by a reset or by the end of the application it was set under.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/wall_clock.hpp"
#include "support/test_game.hpp"

using engine::WallClock;

namespace {

// Two seconds of slack cover a second boundary or a slow step between the two clock reads.
bool nearSystemTime(std::int64_t t) { return std::llabs(t - std::int64_t(std::time(nullptr))) <= 2; }

TEST(WallClock, ASetClockStandsStillMovesBothWaysAndGoesBackToTheSystemClock) {
    test::Game game;
    EXPECT_TRUE(nearSystemTime(WallClock::now()));

    WallClock::testing::set(1'800'000'000);
    game.advance(2.0f);  // game time does not move it
    EXPECT_EQ(WallClock::now(), 1'800'000'000);
    WallClock::testing::advance(25 * 3600);
    EXPECT_EQ(WallClock::now(), 1'800'000'000 + 25 * 3600);
    WallClock::testing::advance(-3 * 86400);
    EXPECT_EQ(WallClock::now(), 1'800'000'000 + 25 * 3600 - 3 * 86400);

    WallClock::testing::reset();
    EXPECT_TRUE(nearSystemTime(WallClock::now()));
}

TEST(WallClock, ASetTimeEndsWithItsApplication) {
    {
        // The inner scope destroys this game before the next one is built.
        test::Game game;
        WallClock::testing::set(42);
        EXPECT_EQ(WallClock::now(), 42);
    }
    test::Game next;
    EXPECT_TRUE(nearSystemTime(WallClock::now()));
}

}  // namespace
