// The whole way a player takes, driven by the menu bot's taps on the real
// scenes and the real store: from the splash through every menu into a
// match, and the shop's purchase on the way.
#include <gtest/gtest.h>

#include "content/build_list.hpp"
#include "content/menus/daily_reward_panel.hpp"
#include "engine/core/wall_clock.hpp"
#include "engine/core/scene.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/autoplay/menu_bot.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"
#include "packages/dailyreward/claim_rules.hpp"
#include "packages/dailyreward/daily_rewards.hpp"
#include "support/test_game.hpp"

namespace {

using engine::PlayerPrefs;

content::ContentOptions matchesThroughMenus() {
    content::ContentOptions o;
    o.gamePlay.autopilot = true;   // the car drives itself,
    o.gamePlay.botPlaysOn = false; // and the menu bot leaves the match after its result
    o.gamePlay.seed = 3;
    return o;
}

class Journey : public ::testing::Test {
protected:
    void SetUp() override { GameConstants::resetToInitialValues(); }
    void TearDown() override { GameConstants::resetToInitialValues(); }

    autoplay::MenuBot& startBot(test::Game& game, autoplay::MenuRoute route) {
        game.loadScene(0);
        auto& bot = game.scene().create("Menu bot").add<autoplay::MenuBot>();
        bot.routes = {route};
        return bot;
    }
};

TEST_F(Journey, FromTheSplashThroughEveryMenuIntoQuickLevelOneAndBack) {
    test::Game game({.buildList = content::buildList(matchesThroughMenus())});
    engine::Ref<autoplay::MenuBot> bot = startBot(game, {.mode = 2, .arena = 1, .level = 1, .vehicle = 1});
    std::vector<std::string> seen;
    engine::SceneManager::sceneLoaded().subscribe([&seen](engine::Scene& s) {
        if (seen.empty() || seen.back() != s.name()) seen.push_back(s.name());
    });
    ASSERT_TRUE(game.advanceUntil([&] { return bot && bot->finished(); }, 900)) << "the bot never came back";

    const std::vector<std::string> path = {"MainMenu",          "ModeSelection",    "ArenaSelection",
                                           "LevelSelection",    "CharacterSelection", "WeatherSelection",
                                           "GamePlay",          "MainMenu"};
    EXPECT_EQ(seen, path);
    EXPECT_EQ(GameConstants::activeMode, 2);
    EXPECT_EQ(GameConstants::activeEnv, 1);
    EXPECT_EQ(PlayerPrefs::getInt("privacy"), 1);  // consent was given on the way in
    // The first start's 500, the first daily prize claimed on the way, and the
    // win's coins for level 1; the win opened level 2.
    EXPECT_EQ(PlayerPrefs::getInt("unlockedLevels1"), 2);
    const int dayOne = content::menus::dailyRewardList().front().reward;
    EXPECT_EQ(PlayerPrefs::getInt("currency"), 500 + dayOne + 1 * match::rewardRule(2)->multiplier);
}

TEST_F(Journey, TheShopSellsVehicleTwoForExactlyTheCoinsSaved) {
    test::Game game({.buildList = content::buildList(matchesThroughMenus())});
    PlayerPrefs::setInt("privacy", 1);
    PlayerPrefs::setInt("currency", 4000);
    // Today's prize is already taken: the coins stay exactly 4,000.
    engine::WallClock::testing::set(1'800'000'000);
    PlayerPrefs::setString(dailyreward::DailyRewards::kRecordKey,
                           dailyreward::encodeClaim({.time = engine::WallClock::now() - 3600, .day = 1}));
    PlayerPrefs::save();
    engine::Ref<autoplay::MenuBot> bot = startBot(game, {.mode = 2, .arena = 1, .level = 1, .vehicle = 2});
    ASSERT_TRUE(game.advanceUntil([] { return engine::SceneManager::activeScene().name() == "WeatherSelection"; }, 120));
    EXPECT_EQ(PlayerPrefs::getInt("car2"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("currency"), 0);
    EXPECT_EQ(GameConstants::activeCharacter, 2);
}

}  // namespace
