// The static SDK calls over the running Application.
#include "sdks/analytics/analytics_sdk.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/debug.hpp"
#include "sdks/analytics/analytics_test_util.hpp"
#include "sdks/analytics/collector.hpp"
#include "support/test_game.hpp"

namespace {

using namespace sdk::analytics;

// Reads the log in the game's data directory. A missing file gives an empty vector, while a
// malformed line makes the JSON parser throw and so fails the test.
std::vector<nlohmann::json> logged(const test::Game& game) {
    return test::readJsonLines(game.dataDir() + "/" + Tracker::kLogFile);
}

TEST(AnalyticsSdk, KeepsEventsUntilInitialisedAndLivesWithTheApplication) {
    // A weak pointer lets the test watch the tracker's lifetime without extending it. The strong
    // reference in first ends with the inner block, so expired() afterwards shows that nothing
    // else still holds the tracker.
    std::weak_ptr<Tracker> was;
    {
        test::Game game;
        // No tracker has been started yet, so this event has to be held back. It turns up later as
        // lines[1], right behind the session start in lines[0].
        AnalyticsSdk::addDesignEvent("Early:Event");
        EXPECT_FALSE(AnalyticsSdk::isInitialized());

        ASSERT_TRUE(AnalyticsSdk::initialize());
        auto first = AnalyticsSdk::tracker();
        ASSERT_TRUE(AnalyticsSdk::initialize());  // a second start changes nothing
        EXPECT_EQ(AnalyticsSdk::tracker(), first);
        // equivalent() compares the directories the two paths resolve to, so a different spelling
        // of the same path still passes.
        EXPECT_TRUE(std::filesystem::equivalent(first->settings().dataDir, game.dataDir()));
        EXPECT_TRUE(first->settings().collectorUrl.empty());
        was = first;

        AnalyticsSdk::addDesignEvent("Late:Event", 3.0f);
        std::thread other([] {  // an ad SDK's callback thread
            AnalyticsSdk::addAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "RewardedVideo:SkipLevel", "2");
        });
        // Joining before endSession() fixes the order in the log: the ad event is lines[3] and the
        // session end lines[4].
        other.join();
        AnalyticsSdk::endSession();
        const auto lines = logged(game);
        // Session start, early event, late event, ad event and session end make five. With no
        // collector address nothing leaves the queue, so the queued count below is five as well.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[1]["event_id"], "Early:Event");
        EXPECT_EQ(lines[2]["event_id"], "Late:Event");
        EXPECT_EQ(lines[3]["action"], "FailedShow");
        EXPECT_EQ(lines[4]["category"], "session_end");
        EXPECT_EQ(first->stats().queued, 5u);
    }
    EXPECT_FALSE(AnalyticsSdk::isInitialized());
    EXPECT_TRUE(was.expired());  // the Application's end stopped it
    test::Game next;
    // This run never calls initialize(), yet the event is in the log once the call has returned.
    // Only the last line is checked, because a session start may come before it.
    AnalyticsSdk::addDesignEvent("Next:Run");
    EXPECT_FALSE(AnalyticsSdk::isInitialized());
    const auto lines = logged(next);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["event_id"], "Next:Run");
}

class AnalyticsSdkConfig : public ::testing::Test {
protected:
    // Environment variables and the address given to setCollectorUrl() outlive a single test in
    // this process. Left in place, they would override the settings that the next test loads.
    void TearDown() override {
        ::unsetenv("CF_ANALYTICS_GAME_KEY");
        ::unsetenv("CF_ANALYTICS_SECRET_KEY");
        ::unsetenv("CF_ANALYTICS_URL");
        AnalyticsSdk::setCollectorUrl("");
    }
    void writeSettings(const std::string& dir, const std::string& text) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before load() reads it. Opening it truncates, so a second call replaces the
        // earlier text.
        std::ofstream(dir + "/" + AnalyticsSettings::kFileName) << text;
    }
};

TEST_F(AnalyticsSdkConfig, FileThenEnvironmentThenCommandLine) {
    test::Game game;
    writeSettings(game.dataDir(), R"({"gameKey":"file-key","secretKey":"file-secret",
        "collectorUrl":"http://127.0.0.1:1/file","sendIntervalSeconds":0.5,"batchSize":50})");
    auto s = AnalyticsSettings::load(game.dataDir());
    EXPECT_EQ(s.gameKey, "file-key");
    EXPECT_EQ(s.secretKey, "file-secret");
    EXPECT_EQ(s.collectorUrl, "http://127.0.0.1:1/file");
    EXPECT_EQ(s.sendIntervalSeconds, 0.5);
    EXPECT_EQ(s.batchSize, 50u);

    ::setenv("CF_ANALYTICS_SECRET_KEY", "env-secret", 1);
    ::setenv("CF_ANALYTICS_URL", "http://127.0.0.1:1/env", 1);
    // Overrides work setting by setting: the game key has no variable set and keeps the file's
    // value, while the secret key and the address now come from the environment.
    s = AnalyticsSettings::load(game.dataDir());
    EXPECT_EQ(s.gameKey, "file-key");
    EXPECT_EQ(s.secretKey, "env-secret");
    EXPECT_EQ(s.collectorUrl, "http://127.0.0.1:1/env");

    test::Collector collector;
    collector.start();
    // Set before initialize(), this address wins over both the file and the environment, which
    // still name other addresses at this point.
    AnalyticsSdk::setCollectorUrl(collector.url());
    ASSERT_TRUE(AnalyticsSdk::initialize());
    EXPECT_EQ(AnalyticsSdk::tracker()->settings().collectorUrl, collector.url());
    AnalyticsSdk::addDesignEvent("Sent:Somewhere");
    AnalyticsSdk::tracker()->flush();
    // Two events are expected: the session start and the design event.
    EXPECT_TRUE(test::eventually([&] { return collector.events().size() == 2; }));
}

// A sandbox run never starts the SDK: its exit event waits in the queue and
// goes out with the first run that does.
TEST_F(AnalyticsSdkConfig, EventsOfARunThatNeverStartedTheSdkAreSentByTheNextThatDoes) {
    // Both games use this directory, so the queue written by the first is found by the second. It
    // is declared outside the block in order to outlive them both.
    test::TempDir dir;
    {
        test::Game sandbox({.dataDir = dir.path()});
        AnalyticsSdk::addDesignEvent("GameExitted:Sandbox:1");
        EXPECT_FALSE(AnalyticsSdk::isInitialized());
    }
    EXPECT_FALSE(engine::Debug::containsSubstring("event dropped"));
    test::Collector collector;
    collector.start();
    AnalyticsSdk::setCollectorUrl(collector.url());
    test::Game menu({.dataDir = dir.path()});
    ASSERT_TRUE(AnalyticsSdk::initialize());
    AnalyticsSdk::tracker()->flush();
    // The SDK call gave the test no id to look up, so the received events are searched by
    // event_id. Events without that field, such as a session start, yield an empty string and are
    // passed over.
    auto sent = [&] {
        for (const auto& [id, e] : collector.events())
            if (e.value("event_id", "") == "GameExitted:Sandbox:1") return true;
        return false;
    };
    EXPECT_TRUE(test::eventually(sent));
}

TEST_F(AnalyticsSdkConfig, BadSettingsAreLoggedAndLeftAtDefaults) {
    test::Game game;
    // One wrong type, one value above its range and one negative value. Each is rejected on its
    // own and keeps its default. The batch size default equals the upper limit of 500, so only the
    // log line shows that 5000 was ignored and not clamped.
    writeSettings(game.dataDir(), R"({"gameKey":7,"batchSize":5000,"retryMinSeconds":-1})");
    const auto s = AnalyticsSettings::load(game.dataDir());
    EXPECT_EQ(s.gameKey, "");
    EXPECT_EQ(s.batchSize, 500u);
    EXPECT_EQ(s.retryMinSeconds, 2.0);
    EXPECT_TRUE(game.logged("analytics: setting gameKey is not a string; ignored"));
    EXPECT_TRUE(game.logged("analytics: setting batchSize must be a whole number from 1 to 500; ignored"));
    EXPECT_TRUE(game.logged("analytics: setting retryMinSeconds must be a positive number; ignored"));

    // Here the file as a whole cannot be parsed. Only the log line is of interest, so the loaded
    // settings are discarded.
    writeSettings(game.dataDir(), "not json");
    AnalyticsSettings::load(game.dataDir());
    EXPECT_TRUE(game.logged("analytics: analytics_settings.json is not a JSON object; ignored"));
}

}  // namespace
