/*
 * Calls the static Analytics functions and checks what reaches the SDK by reading back the
 * tracker's log file, which holds one JSON object per line. SetUp initializes the facade before
 * each test, and the level calls take their game mode from GameConstants::activeMode, so a test
 * sets that first. Most checks use sentSinceLast, which returns the events added since its
 * previous call and so lets many cases share one log.
 */
#include "game/monetization/analytics.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

#include "game/state/game_constants.hpp"
#include "sdks/analytics/analytics_sdk.hpp"
#include "sdks/analytics/tracker.hpp"
#include "support/test_game.hpp"

namespace {

using nlohmann::json;

// What the SDK received, without the session bookkeeping.
class AnalyticsFacade : public ::testing::Test {
protected:
    // Runs after the members are built, so the game and its data directory exist before the facade
    // is initialized. The constants are reset on both sides because activeMode is process-wide.
    void SetUp() override {
        GameConstants::resetToInitialValues();
        Analytics::initialize(true);
    }
    void TearDown() override { GameConstants::resetToInitialValues(); }

    // Reads the whole file again on each call. A missing file gives an empty list, and a line that
    // is not valid JSON throws and fails the test. Only "user" events are dropped, so a
    // session_end still comes through.
    std::vector<json> sent() {
        std::vector<json> out;
        std::ifstream in(game.dataDir() + "/" + sdk::analytics::Tracker::kLogFile);
        for (std::string line; std::getline(in, line);) {
            json e = json::parse(line);
            if (e["category"] != "user") out.push_back(e);
        }
        return out;
    }
    // How many events sentSinceLast has handed out. It relies on the log only growing: with two
    // events per case, the third case starts at 4 and receives events 4 and 5.
    std::size_t already = 0;
    std::vector<json> sentSinceLast() {
        auto all = sent();
        std::vector<json> fresh(all.begin() + std::ptrdiff_t(already), all.end());
        already = all.size();
        return fresh;
    }

    test::Game game;
};

TEST_F(AnalyticsFacade, LevelEventsByModeAllWithStatusStart) {
    struct Case {
        int mode;
        void (*op)(int);
        int level;
        const char* name;
    };
    const Case cases[] = {
        {1, &Analytics::LogLevelStart, 1, "LevelStartPenalty"},
        {1, &Analytics::LogLevelComplete, 9, "LevelCompletePenalty"},
        {1, &Analytics::LogLevelFail, 3, "LevelFailPenalty"},
        {2, &Analytics::LogLevelStart, 7, "LevelStartQuick"},
        {2, &Analytics::LogLevelComplete, 1, "LevelCompleteQuick"},
        {2, &Analytics::LogLevelFail, 4, "LevelFailQuick"},
        {3, &Analytics::LogLevelStart, 2, "LevelStartTournament"},
        {3, &Analytics::LogLevelComplete, 6, "LevelCompleteTournament"},
        {3, &Analytics::LogLevelFail, 10, "LevelFailTournament"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConstants::activeMode = c.mode;
        c.op(c.level);
        const auto events = sentSinceLast();
        // One level call sends a progression event and then a design event, in that order.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0]["category"], "progression");
        // The status is "Start" for completed and failed levels too; what happened is told by the
        // name alone.
        EXPECT_EQ(events[0]["status"], "Start");
        EXPECT_EQ(events[0]["progression"], json::array({c.name, "LevelNO"}));
        EXPECT_EQ(events[0]["score"], c.level);
        EXPECT_EQ(events[1]["category"], "design");
        // Here the level is part of the identifier, as in "LevelStartPenalty:LevelNO:1", and no
        // separate value is sent. The progression event above carries it as the score instead.
        EXPECT_EQ(events[1]["event_id"], std::string(c.name) + ":LevelNO:" + std::to_string(c.level));
        EXPECT_FALSE(events[1].contains("value"));
    }
}

TEST_F(AnalyticsFacade, OtherModesSendNothing) {
    // The values just outside the handled modes 1 to 3, and a negative one.
    for (int mode : {0, 4, -1}) {
        GameConstants::activeMode = mode;
        Analytics::LogLevelStart(1);
        Analytics::LogLevelComplete(1);
        Analytics::LogLevelFail(1);
    }
    EXPECT_TRUE(sent().empty());
    GameConstants::activeMode = 1;  // the same calls do reach the SDK
    Analytics::LogLevelStart(1);
    // Counts the whole log, so the 2 also confirms that the nine calls above left nothing behind.
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(AnalyticsFacade, DesignEventIdentifiers) {
    struct Case {
        // A wrapper instead of a function pointer, since LogScreen and LogEvent take different
        // arguments.
        std::function<void()> call;
        const char* id;
    };
    // The number is appended to the identifier as text, so its format matters. Whole values carry
    // no decimals, 100000 has no exponent, and 0.1f has to read 0.1 and not the longer decimal
    // value of the nearest float.
    const Case cases[] = {
        {[] { Analytics::LogScreen("GamePlay:7"); }, "screenName:GamePlay:7"},
        {[] { Analytics::LogEvent("GamePlay", "MinutesPlayed:GreaterThanTwo", 1); }, "GamePlay:MinutesPlayed:GreaterThanTwo:1"},
        {[] { Analytics::LogEvent("GameExitted", "GamePlay", 1); }, "GameExitted:GamePlay:1"},
        {[] { Analytics::LogEvent("GameExitted", "MainMenu", 1); }, "GameExitted:MainMenu:1"},
        {[] { Analytics::LogEvent("Shop", "Coins", 7); }, "Shop:Coins:7"},
        {[] { Analytics::LogEvent("Shop", "Coins", 0.5f); }, "Shop:Coins:0.5"},
        {[] { Analytics::LogEvent("Shop", "Coins", 0.1f); }, "Shop:Coins:0.1"},
        {[] { Analytics::LogEvent("Shop", "Coins", -2.25f); }, "Shop:Coins:-2.25"},
        {[] { Analytics::LogEvent("Shop", "Coins", 100000); }, "Shop:Coins:100000"},
        {[] { Analytics::LogEvent("Shop", "Coins", 0); }, "Shop:Coins:0"},
    };
    for (const Case& c : cases) {
        c.call();
        const auto events = sentSinceLast();
        ASSERT_EQ(events.size(), 1u) << c.id;
        EXPECT_EQ(events[0]["category"], "design") << c.id;
        EXPECT_EQ(events[0]["event_id"], c.id);
    }
}

TEST_F(AnalyticsFacade, RewardedVideoAdvertEvents) {
    struct Case {
        void (*op)(const std::string&, int);
        const char* action;
    };
    // Both functions share a signature and differ only in the action they report. The first
    // argument arrives as the SDK name and the int as a placement in text form, so 4 becomes "4".
    for (const Case& c : {Case{&Analytics::rewardGivenToUser, "RewardReceived"},
                          Case{&Analytics::rewardedVideoFailed, "FailedShow"}}) {
        c.op("RewardedVideo:SkipLevel", 4);
        const auto events = sentSinceLast();
        ASSERT_EQ(events.size(), 1u) << c.action;
        EXPECT_EQ(events[0]["category"], "ads");
        EXPECT_EQ(events[0]["action"], c.action);
        EXPECT_EQ(events[0]["ad_type"], "RewardedVideo");
        EXPECT_EQ(events[0]["ad_sdk_name"], "RewardedVideo:SkipLevel");
        EXPECT_EQ(events[0]["ad_placement"], "4");
    }
    // The reward callback may come from an ad SDK's own thread.
    std::thread sdkThread([] { Analytics::rewardGivenToUser("RewardedVideo:SkipLevel", 10); });
    // Joined before the log is read, so the call has returned and the file is not read while that
    // thread is still in it.
    sdkThread.join();
    const auto events = sentSinceLast();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["ad_placement"], "10");
}

TEST_F(AnalyticsFacade, GameOverEndsThePlayPeriodAndInitializeTwiceIsHarmless) {
    // SetUp has already initialized the facade with true. This repeat with false must neither stop
    // later events nor add one of its own, which is why exactly two are expected.
    Analytics::initialize(false);
    Analytics::LogScreen("GamePlay:1");
    Analytics::GameOver();
    const auto events = sentSinceLast();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["category"], "session_end");
    // The same id shows that GameOver closed the session the screen event belonged to, and that
    // the repeated initialize had not opened another.
    EXPECT_EQ(events[1]["session_id"], events[0]["session_id"]);
}

}  // namespace
