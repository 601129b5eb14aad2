// The autopilot plays a match by itself and every match event is a line.
#include "content/match/game_play_fixture.hpp"

namespace gameplay_test {
namespace {

bool loggedStartingWith(const std::string& prefix) {
    for (const auto& l : engine::Debug::captured())
        if (l.text.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(GamePlayAutopilot, PlaysATaskAndATournamentHalfTimeAndReportsEachEvent) {
    adsgame::ResetProcessState reset;
    content::ContentOptions options;
    options.gamePlay.autopilot = true;
    options.gamePlay.botPlaysOn = false;
    test::Game game({.buildList = content::buildList(options)});

    GameConstants::activeMode = 1;
    GameConstants::activeLevel = 1;
    game.loadScene("GamePlay");
    EXPECT_TRUE(game.advanceUntil([] { return GameConstants::isLevelComplete || GameConstants::isDead; }, 60, 0.05f));
    EXPECT_TRUE(game.logged("level 1 1 start"));
    EXPECT_TRUE(loggedStartingWith("goal player at "));
    EXPECT_TRUE(game.logged("result win 1-0 coins +400"));
    EXPECT_TRUE(game.logged("unlocked 1 2"));

    // A tournament level: the bot dismisses the objective and continues at half-time.
    GameConstants::activeMode = 3;
    GameConstants::activeLevel = 1;
    game.loadScene("GamePlay");
    game.frame();  // the match start clears the last result
    EXPECT_TRUE(game.advanceUntil([] { return GameConstants::isLevelComplete || GameConstants::isDead; }, 140, 0.05f));
    EXPECT_TRUE(game.logged("level 3 1 start"));
    EXPECT_TRUE(game.logged("half-time"));
    EXPECT_TRUE(loggedStartingWith("result "));
}

}  // namespace
}  // namespace gameplay_test
