// What a result pays and opens, the rate prompt, the skip-level video and the
// navigation of the panels, through the real scene.
#include <fstream>

#include "content/match/game_play_fixture.hpp"
#include "game/monetization/analytics.hpp"
#include "engine/core/application.hpp"
#include "engine/ui/text.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "sdks/ads/overlay.hpp"

namespace gameplay_test {
namespace {

using GC = GameConstants;
using engine::PlayerPrefs;

// Each case loads a match, writes the stored progress by hand and then declares the win, so payout
// and unlocking are tested without playing.
TEST_F(GamePlayTest, AWinPaysCoinsOpensTheNextLevelAndMayChangeTheMode) {
    struct Case {
        int mode, level;
        const char* key;
        // An empty value leaves the key out altogether, as on a first run. In the third case the
        // win must still create it, with 2.
        std::optional<int> stored;  // the key before the win; none: absent
        int coins;
        int keyAfter;
        int modeAfter, levelAfter;
        const char* nextKey = nullptr;  // after a mode change, the next mode's key
        int nextKeyAfter = 0;
    };
    // The first two rows win the same level with different progress. With 3 stored, level 3 is the
    // newest: it pays 1200 and opens 4. With 7 stored it is a replay: it pays 500 and the key
    // stays at 7. The last row wins level 10 of mode 1, which moves play to mode 2, level 2, and
    // raises that mode's key from 1 to 2.
    const Case cases[] = {
        {1, 3, "unlockedLevels", 3, 1200, 4, 1, 4},
        {1, 3, "unlockedLevels", 7, 500, 7, 1, 4},
        {3, 1, "unlockedLevels2", std::nullopt, 500, 2, 3, 2},
        {3, 10, "unlockedLevels2", 10, 5000, 11, 3, 11},
        {1, 10, "unlockedLevels", 10, 400, 10, 2, 2, "unlockedLevels1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        play(c.mode, c.level);
        // Wiped after the load, so nothing stored by the load or by an earlier case remains. Coins
        // start from 0 and coins() is exactly what this win paid.
        PlayerPrefs::deleteAll();
        if (c.stored) PlayerPrefs::setInt(c.key, *c.stored);
        if (c.nextKey) PlayerPrefs::setInt(c.nextKey, 1);
        gpm().LevelComplete();
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(PlayerPrefs::getInt(c.key, 0), c.keyAfter);
        EXPECT_EQ(GC::activeMode, c.modeAfter);
        EXPECT_EQ(GC::activeLevel, c.levelAfter);
        EXPECT_EQ(gpm().rewardedCoinText->text, "获得金币 : " + std::to_string(c.coins));
        if (c.nextKey) EXPECT_EQ(PlayerPrefs::getInt(c.nextKey, 0), c.nextKeyAfter);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // A second win of the same match changes nothing.
        gpm().LevelComplete();
        EXPECT_EQ(coins(), c.coins);
    }
}

TEST_F(GamePlayTest, TheLastLevelHidesNextAndSkipAndReplayGoesBackToTheLevelWon) {
    play(3, 10);
    EXPECT_FALSE(gpm().nextBtn->activeSelf());
    EXPECT_FALSE(gpm().skipBtn->activeSelf());
    play(2, 4);
    gpm().LevelComplete();
    EXPECT_EQ(GC::activeLevel, 5);
    // The win moved the active level to 5, so the restart has to step back to 4. After the loss
    // below the level never moved, and the same call must leave it at 4.
    gpm().restartGame();
    reload();
    EXPECT_EQ(GC::activeLevel, 4);
    gpm().GameOver();
    gpm().restartGame();
    reload();
    EXPECT_EQ(GC::activeLevel, 4);
}

TEST_F(GamePlayTest, RatePromptComesEverySecondWinUntilThePlayerRates) {
    std::vector<bool> prompts;
    // Each win needs a newly loaded match, because a second win in the same one changes nothing.
    // The count towards the prompt has to outlast the loads.
    for (int win = 1; win <= 4; ++win) {
        play(2, 1);
        gpm().LevelComplete();
        prompts.push_back(gpm().rateUsPanel->activeSelf());
    }
    EXPECT_EQ(prompts, (std::vector<bool>{false, true, false, true}));
    gpm().RateUs();
    EXPECT_EQ(PlayerPrefs::getInt(GC::rateUs, 0), 1);
    EXPECT_EQ(engine::Application::openedURLs().back(), GC::rateUsLink);
    // Two wins, because the fifth would bring no prompt in any case; the sixth is the one that
    // rating must silence.
    for (int win = 1; win <= 2; ++win) {
        play(2, 1);
        gpm().LevelComplete();
        EXPECT_FALSE(gpm().rateUsPanel->activeSelf());
    }
}

// How many analytics events so far name `id`.
std::size_t eventsNamed(const std::string& dataDir, const std::string& id) {
    // The log holds one event per line, and a line counts if the id occurs anywhere in it, so a
    // shortened id matches every event that contains it. A file that cannot be opened gives 0.
    std::ifstream in(dataDir + "/analytics.jsonl");
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(id) != std::string::npos;
    return n;
}

TEST_F(GamePlayTest, ALossIsShownAndReportedOnceHoweverOftenItIsCalled) {
    play(2, 3);
    Analytics::initialize(true);
    gpm().GameOver();
    gpm().GameOver();
    game->frame();
    EXPECT_TRUE(gpm().levelFailPanel->activeSelf());
    EXPECT_EQ(gpm().lossesShown(), 1);
    EXPECT_EQ(eventsNamed(game->dataDir(), "LevelFailQuick:LevelNO:3"), 1u);
    EXPECT_TRUE(GC::isDead);
}

TEST_F(GamePlayTest, QuittingReportsThePlayTimeBucketAndTheExit) {
    play(1, 1);
    Analytics::initialize(true);
    // A thousand steps of 0.1 s. At 100 s the play time lies between 60 and 120, so only the first
    // bucket may be reported.
    game->advance(100, 0.1f);  // over one and under two minutes of game time
    engine::Application::quit();
    game->frame();
    EXPECT_EQ(eventsNamed(game->dataDir(), "GamePlay:MinutesPlayed:GreaterThanOne:1"), 1u);
    EXPECT_EQ(eventsNamed(game->dataDir(), "GamePlay:MinutesPlayed:GreaterThanTwo"), 0u);
    EXPECT_EQ(eventsNamed(game->dataDir(), "GameExitted:GamePlay:1"), 2u);  // the match's and the ad facade's
}

TEST_F(GamePlayTest, SkipLevelPaysOnlyForAWatchedVideo) {
    // Adverts filled: the video is watched to its reward, the level is paid and the next one loads.
    play(2, 3, R"({"autoClose": 0.5, "primary": {"initLatency": 0.1, "loadLatency": 0.1, "rewarded": {"videoSeconds": 1}}})");
    KorviAdHandler::initializeSDK(true);
    game->advance(1);
    // Makes level 3 the newest one, so the skip pays like a first win: 1200 coins, with level 4
    // next.
    PlayerPrefs::setInt(GC::unlockedLevels1, 3);
    gpm().GameOver();
    game->advance(1);  // the loss's interstitial closes
    // With no advert left on screen, the overlay seen after the next call must be the rewarded
    // video.
    EXPECT_FALSE(sdk::ads::fullScreenOverlay());
    gpm().showConsoliRewardedAd();
    game->frame();
    EXPECT_TRUE(sdk::ads::fullScreenOverlay());
    // Covers the one-second video, its closing and the load of the next level.
    game->advance(3);
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(GC::activeLevel, 4);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "GamePlay");

    // Nothing to show: the player is told, and nothing is paid.
    play(2, 3, R"({"primary": {"fill": 0.0}, "secondary": {"fill": 0.0}})");
    game->advance(1);
    // The first half already paid coins, so the check compares with this amount and not with 0.
    const int before = coins();
    gpm().GameOver();
    gpm().showConsoliRewardedAd();
    game->advance(3);
    EXPECT_EQ(gpm().rewardText->text, "No Reward at the Moment or No Internet!");
    EXPECT_EQ(coins(), before);
}

TEST_F(GamePlayTest, NavigationFromTheMatchReachesTheMenus) {
    play(2, 2);
    gpm().GameOver();
    gpm().toMainMenu();
    game->advance(3.2f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "MainMenu");
    play(2, 2);
    gpm().gotoLevelSelection();
    game->advance(0.5f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "LevelSelection");
}

}  // namespace
}  // namespace gameplay_test
