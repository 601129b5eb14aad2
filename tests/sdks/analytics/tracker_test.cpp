/*
 * Runs a Tracker on a temporary directory and checks what it leaves in its two files, the event
 * queue and the JSON-lines log, as well as in its counters and debug output. No collector ever
 * answers here, so queued events stay put and can be counted exactly. The first valid event opens
 * a session with an extra "user" event, and endSession() or the tracker's destruction closes it
 * with "session_end". Most expected counts and line positions follow from these two additions.
 */
#include "sdks/analytics/tracker.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/debug.hpp"
#include "support/loopback_server.hpp"
#include "sdks/analytics/analytics_test_util.hpp"
#include "support/test_game.hpp"

namespace {

using namespace sdk::analytics;
using nlohmann::json;

class TrackerTest : public ::testing::Test {
protected:
    // The debug capture is shared by the whole process. Without clearing it, a message from an
    // earlier test could satisfy or break a check in this one.
    void SetUp() override {
        engine::Debug::setStderr(false);
        engine::Debug::clearCapture();
    }
    // Also used while a tracker is still alive, which relies on each event being in the file by
    // the time its add call returns.
    std::vector<json> logged() { return test::readJsonLines(dir.file(Tracker::kLogFile)); }
    test::TempDir dir;
};

TEST_F(TrackerTest, EventsGoToTheQueueAndTheJsonLinesLog) {
    std::vector<std::string> ids;
    {
        Tracker t(test::fastSettings(dir.path()));
        ids.push_back(t.addDesignEvent("screenName:GamePlay:3"));
        ids.push_back(t.addDesignEvent("Shop:Coins", 2.5f));
        // The empty third part is left out, which gives the id Start:LevelStartQuick:LevelNO and a
        // progression array of two entries. The 7 is the score.
        ids.push_back(t.addProgressionEvent(ProgressionStatus::Start, "LevelStartQuick", "LevelNO", {}, 7));
        ids.push_back(t.addAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "RewardedVideo:SkipLevel", "7"));
        for (const auto& id : ids) EXPECT_FALSE(id.empty());
        // session start + four events
        EXPECT_EQ(t.stats().queued, 5u);
    }
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 6u);  // + the session end at shutdown
    EXPECT_EQ(lines[0]["category"], "user");
    EXPECT_EQ(lines[1]["category"], "design");
    EXPECT_EQ(lines[1]["event_id"], "screenName:GamePlay:3");
    EXPECT_FALSE(lines[1].contains("value"));
    // 2.5 has an exact binary form, so it passes from float to JSON and back without rounding.
    EXPECT_EQ(lines[2]["value"], 2.5);
    EXPECT_EQ(lines[3]["category"], "progression");
    EXPECT_EQ(lines[3]["event_id"], "Start:LevelStartQuick:LevelNO");
    EXPECT_EQ(lines[3]["status"], "Start");
    EXPECT_EQ(lines[3]["progression"], json::array({"LevelStartQuick", "LevelNO"}));
    EXPECT_EQ(lines[3]["score"], 7);
    EXPECT_EQ(lines[4]["category"], "ads");
    EXPECT_EQ(lines[4]["action"], "RewardReceived");
    EXPECT_EQ(lines[4]["ad_type"], "RewardedVideo");
    EXPECT_EQ(lines[4]["ad_sdk_name"], "RewardedVideo:SkipLevel");
    EXPECT_EQ(lines[4]["ad_placement"], "7");
    EXPECT_EQ(lines[5]["category"], "session_end");

    std::set<std::string> unique;
    for (const auto& l : lines) {
        unique.insert(l["id"].get<std::string>());
        EXPECT_EQ(l["session_id"], lines[0]["session_id"]);
        EXPECT_EQ(l["user_id"], lines[0]["user_id"]);
        EXPECT_GT(l["client_ts"].get<long long>(), 1'600'000'000);
    }
    EXPECT_EQ(unique.size(), lines.size());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i + 1]["id"], ids[i]);
}

TEST_F(TrackerTest, InvalidEventsAreLoggedAndNeverStored) {
    Tracker t(test::fastSettings(dir.path()));
    // The call is stored as a function so that it runs inside the loop, right before its own
    // return value and log line are checked.
    struct Case {
        std::function<std::string()> add;
        const char* logLine;
    };
    // The progression with an empty middle part matters most: its logged id, Complete:World:Level,
    // looks valid because the empty part is skipped. The gap must therefore be caught in the parts
    // themselves. In the ad case the empty name leaves two spaces in a row in the message.
    const Case cases[] = {
        {[&] { return t.addDesignEvent("a::b"); }, "analytics: invalid event dropped: a::b"},
        {[&] { return t.addDesignEvent("Shop:Coins", std::numeric_limits<float>::quiet_NaN()); },
         "analytics: invalid event dropped: Shop:Coins (value is not a finite number)"},
        {[&] { return t.addProgressionEvent(ProgressionStatus::Fail, ""); }, "analytics: invalid event dropped: Fail"},
        {[&] { return t.addProgressionEvent(ProgressionStatus::Complete, "World", "", "Level"); },
         "analytics: invalid event dropped: Complete:World:Level"},
        {[&] { return t.addProgressionEvent(ProgressionStatus::Start, "Bad/part"); },
         "analytics: invalid event dropped: Start:Bad/part"},
        {[&] { return t.addAdEvent(AdAction::Show, AdType::Banner, "", "home"); },
         "analytics: invalid event dropped: ad Show Banner  home"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.add(), "") << c.logLine;
        EXPECT_TRUE(engine::Debug::contains(c.logLine)) << c.logLine;
    }
    EXPECT_EQ(t.stats().invalid, std::size(cases));
    // A rejected event must not open a session either, otherwise one "user" event would be waiting
    // here.
    EXPECT_EQ(t.stats().queued, 0u);  // not even a session start
    EXPECT_TRUE(logged().empty());
}

TEST_F(TrackerTest, QueueIsBoundedDroppingTheOldest) {
    auto s = test::fastSettings(dir.path());
    s.maxQueuedEvents = 3;
    std::vector<std::string> ids;
    {
        Tracker t(s);
        for (int i = 0; i < 5; ++i) ids.push_back(t.addDesignEvent("Fill:" + std::to_string(i)));
        const auto st = t.stats();
        EXPECT_EQ(st.queued, 3u);
        // Six events went in, the session start and five design events, and three fit, so three
        // were dropped.
        EXPECT_EQ(st.overflowed, 3u);  // the session start and events 0 and 1
        EXPECT_TRUE(engine::Debug::contains("analytics: queue full (3 events); dropped the oldest (3 so far)"));
    }
    // What is left is the newest, in order: events 3, 4 and the session end.
    EventQueue q(dir.file(Tracker::kQueueFile), 3);
    // The tracker is gone by now, and its session end has pushed out event 2 as well. Asking for
    // ten returns just the three that are left.
    const auto left = q.oldest(10);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(json::parse(left[0].json)["id"], ids[3]);
    EXPECT_EQ(json::parse(left[1].json)["id"], ids[4]);
    EXPECT_EQ(json::parse(left[2].json)["category"], "session_end");
}

TEST_F(TrackerTest, QueueUserAndSessionCountSurviveARestart) {
    json first, second;
    {
        Tracker t(test::fastSettings(dir.path()));
        t.addDesignEvent("Run:1");
    }
    {
        Tracker t(test::fastSettings(dir.path()));
        t.addDesignEvent("Run:2");
        // The first run left its start, Run:1 and its end. The second has added its start and
        // Run:2, while its own end follows only when the block closes.
        EXPECT_EQ(t.stats().queued, 3u + 2u);  // both runs, each with start and end
    }
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1]["user_id"], lines[4]["user_id"]);
    EXPECT_NE(lines[1]["session_id"], lines[4]["session_id"]);
    EXPECT_EQ(lines[1]["session_num"].get<int>() + 1, lines[4]["session_num"].get<int>());
}

TEST_F(TrackerTest, EndSessionClosesThePlayPeriodAndTheNextEventOpensANewOne) {
    Tracker t(test::fastSettings(dir.path()));
    t.addDesignEvent("A");
    t.endSession();
    t.endSession();  // nothing open: no second end
    t.addDesignEvent("B");
    // Read while the tracker is still alive, so the second session has no end yet and the log
    // holds five lines.
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> kinds;
    for (const auto& l : lines) kinds.push_back(l["category"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"user", "design", "session_end", "user", "design"}));
    // A session this short may well have a length of zero.
    EXPECT_GE(lines[2]["length"].get<int>(), 0);
    EXPECT_EQ(lines[2]["session_id"], lines[1]["session_id"]);
    EXPECT_NE(lines[4]["session_id"], lines[1]["session_id"]);
}

TEST_F(TrackerTest, DamagedQueueFileIsKeptAsideAndANewOneStarted) {
    {
        std::ofstream out(dir.file(Tracker::kQueueFile), std::ios::binary);
        // A run of one repeated byte stands in for a damaged queue. The enclosing block closes the
        // stream, so the bytes are on disk before the tracker opens the file.
        out << std::string(8192, '\x5a');
    }
    Tracker t(test::fastSettings(dir.path()));
    EXPECT_NE(t.addDesignEvent("After:Damage"), "");
    // The session start and the new event: the replacement queue began empty and works normally.
    EXPECT_EQ(t.stats().queued, 2u);
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string(Tracker::kQueueFile) + ".corrupt")));
    EXPECT_TRUE(engine::Debug::containsSubstring("is damaged; kept aside"));
}

TEST_F(TrackerTest, KeysAreNeverLogged) {
    // Nothing listens on this port, so the tracker has an address it accepts and both keys to work
    // with, but no event can be delivered.
    auto s = test::fastSettings(dir.path(), "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/collect");
    s.gameKey = "gk-7f3e0c11aa";
    s.secretKey = "sk-41d9be02ff";
    {
        Tracker t(s);
        t.addDesignEvent("A");
    }
    EXPECT_TRUE(engine::Debug::contains(
        "analytics: started (game key set, secret key set); events are sent to the collector"));
    // Checked after the tracker's destruction, so messages written during shutdown are covered
    // too.
    EXPECT_FALSE(engine::Debug::containsSubstring("gk-7f3e0c11aa"));
    EXPECT_FALSE(engine::Debug::containsSubstring("sk-41d9be02ff"));
    std::ifstream in(dir.file(Tracker::kLogFile));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("sk-41d9be02ff"), std::string::npos);
}

TEST_F(TrackerTest, ACollectorThatIsNotHttpIsRefusedAndEventsStayLocal) {
    // The address carries a query with a token in it. The refusal message may name the scheme, but
    // must not repeat the address.
    Tracker t(test::fastSettings(dir.path(), "file:///tmp/collector?token=abc123"));
    EXPECT_TRUE(engine::Debug::contains("analytics: started (game key not set, secret key not set); collector "
                                        "address refused (unsupported scheme: file), events stay local"));
    EXPECT_FALSE(engine::Debug::containsSubstring("abc123"));
    t.addDesignEvent("Kept:Here");
    t.flush();
    // The session start and the event are both still queued after flush(). The zero failed
    // attempts below show that no send was even tried.
    EXPECT_EQ(t.stats().queued, 2u);
    EXPECT_EQ(t.stats().failedAttempts, 0u);
}

TEST_F(TrackerTest, EventsFromSeveralThreadsAreAllKept) {
    Tracker t(test::fastSettings(dir.path()));
    std::vector<std::thread> threads;
    // Each thread gets its own copy of k, since the loop variable changes while the threads run.
    // The tracker is shared by reference and outlives them, as they are joined below.
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&t, k] {
            for (int i = 0; i < 25; ++i) t.addDesignEvent("Thread:" + std::to_string(k) + ":" + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    // Four threads with 25 events each, plus a single session start: threads racing to add the
    // first event must not open more than one session.
    EXPECT_EQ(t.stats().queued, 101u);
    // Every line is parsed on reading, so lines mixed up by concurrent writes would make the
    // parser throw.
    EXPECT_EQ(logged().size(), 101u);
}

}  // namespace
