// Delivery to a real collector on the loopback interface.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>

#include "engine/core/debug.hpp"
#include "sdks/analytics/analytics_test_util.hpp"
#include "sdks/analytics/collector.hpp"
#include "sdks/analytics/request_signature.hpp"
#include "sdks/analytics/tracker.hpp"
#include "support/test_game.hpp"

namespace {

using namespace sdk::analytics;
using nlohmann::json;

class SenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::setStderr(false);
        engine::Debug::clearCapture();
    }
    // Events queued by a tracker without a collector, so that the next
    // tracker finds them waiting.
    std::vector<std::string> queueOffline(int n, const std::string& prefix = "Queued") {
        std::vector<std::string> ids;
        Tracker t(test::fastSettings(dir.path()));
        for (int i = 0; i < n; ++i) ids.push_back(t.addDesignEvent(prefix + ":" + std::to_string(i)));
        return ids;
    }
    // Every one of n events has had its answer (delivered or refused).
    static bool settled(Tracker& t, std::size_t n) {
        const auto st = t.stats();
        return st.delivered + st.refused >= n && st.queued == 0;
    }
    bool allDelivered(test::Collector& c, const std::vector<std::string>& ids) {
        for (const auto& id : ids)
            if (!c.has(id)) return false;
        return true;
    }
    test::TempDir dir;
};

TEST_F(SenderTest, SignedBatchesOfAtMost500DeliverEachEventOnce) {
    const auto ids = queueOffline(1200);
    test::Collector collector;
    collector.start();
    auto s = test::fastSettings(dir.path(), collector.url());
    s.gameKey = "game-key-1";
    s.secretKey = "secret-1";
    Tracker t(s);
    ASSERT_TRUE(test::eventually([&] { return settled(t, 1202); }));
    EXPECT_TRUE(allDelivered(collector, ids));
    EXPECT_EQ(collector.duplicates(), 0u);
    EXPECT_EQ(collector.events().size(), 1202u);  // with the session start and end
    EXPECT_EQ(t.stats().delivered, 1202u);
    for (std::size_t n : collector.batchSizes()) EXPECT_LE(n, 500u);
    EXPECT_GE(collector.batchSizes().size(), 3u);
    for (const auto& b : collector.bodies()) {
        EXPECT_EQ(b.gameKey, "game-key-1");
        EXPECT_EQ(b.authorization, signBody("secret-1", b.body));
    }
}

TEST_F(SenderTest, CollectorDownThenUpDeliversEveryEventExactlyOnce) {
    const int port = test::closedPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
    Tracker t(test::fastSettings(dir.path(), url));
    std::vector<std::string> ids;
    for (int i = 0; i < 30; ++i) ids.push_back(t.addDesignEvent("Down:" + std::to_string(i)));
    ASSERT_TRUE(test::eventually([&] { return t.stats().failedAttempts >= 2; }));
    EXPECT_EQ(t.stats().queued, 31u);

    test::Collector collector(port);
    collector.start();
    t.flush();
    ASSERT_TRUE(test::eventually([&] { return settled(t, 31); }));
    EXPECT_TRUE(allDelivered(collector, ids));
    EXPECT_EQ(collector.duplicates(), 0u);
    EXPECT_EQ(collector.receivedEvents(), 31u);
}

// The collector is down for the whole of one run; the game quits and starts
// again once it is back: the next run delivers every event of the first, once.
TEST_F(SenderTest, CollectorDownForARunThenUpDeliversItsEventsOnceInTheNext) {
    const int port = test::closedPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
    std::vector<std::string> ids;
    {
        Tracker first(test::fastSettings(dir.path(), url));
        for (int i = 0; i < 30; ++i) ids.push_back(first.addDesignEvent("Outage:" + std::to_string(i)));
        ASSERT_TRUE(test::eventually([&] { return first.stats().failedAttempts >= 2; }));
    }
    test::Collector collector(port);
    collector.start();
    Tracker next(test::fastSettings(dir.path(), url));
    ASSERT_TRUE(test::eventually([&] { return collector.receivedEvents() >= 31 && next.stats().queued == 0; }));
    EXPECT_TRUE(allDelivered(collector, ids));
    EXPECT_EQ(collector.duplicates(), 0u);
}

// One odd answer to the first batch, then 200s.
TEST_F(SenderTest, ServerErrorsAreRetriedOtherClientErrorsDropTheBatch) {
    struct Case {
        int status;
        bool retried;
    };
    for (const Case& c : {Case{503, true}, Case{500, true}, Case{429, true}, Case{408, true}, Case{400, false},
                          Case{404, false}, Case{413, false}}) {
        SCOPED_TRACE(c.status);
        test::TempDir here;
        std::vector<std::string> ids;
        {
            Tracker offline(test::fastSettings(here.path()));
            for (int i = 0; i < 5; ++i) ids.push_back(offline.addDesignEvent("Status:" + std::to_string(i)));
        }
        test::Collector collector;
        collector.setResponder([&](int n) { return n == 0 ? c.status : 200; });
        collector.start();
        Tracker t(test::fastSettings(here.path(), collector.url()));
        ASSERT_TRUE(test::eventually([&] { return settled(t, 7); }));
        const auto st = t.stats();
        if (c.retried) {
            EXPECT_TRUE(allDelivered(collector, ids));
            EXPECT_EQ(st.delivered, 7u);
            EXPECT_EQ(st.refused, 0u);
            EXPECT_EQ(st.failedAttempts, 1u);
        } else {
            EXPECT_TRUE(collector.events().empty());
            EXPECT_EQ(st.refused, 7u);
            EXPECT_EQ(st.delivered, 0u);
            EXPECT_TRUE(engine::Debug::contains("analytics: collector refused 7 events with status " +
                                                std::to_string(c.status) + "; dropped (7 so far)"));
        }
    }
}

TEST_F(SenderTest, ShutdownDuringASendKeepsTheBatchForTheNextRun) {
    const auto ids = queueOffline(10);
    test::Collector collector;
    collector.hold();
    collector.start();
    {
        Tracker t(test::fastSettings(dir.path(), collector.url()));
        ASSERT_TRUE(test::eventually([&] { return collector.requests() >= 1; }));
    }  // the answer never reached the first run
    collector.release();
    Tracker again(test::fastSettings(dir.path(), collector.url()));
    ASSERT_TRUE(test::eventually([&] { return settled(again, 12); }));
    EXPECT_TRUE(allDelivered(collector, ids));
    EXPECT_GE(collector.duplicates(), 10u);  // sent twice, kept once
}

// Reads newline-terminated lines from fd until n lines, EOF or ~10 s.
std::vector<std::string> readLines(int fd, std::size_t n, std::string& rest) {
    std::vector<std::string> lines;
    char buf[4096];
    for (int idle = 0; lines.size() < n && idle < 100;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            ++idle;
            continue;
        }
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got <= 0) break;
        rest.append(buf, std::size_t(got));
        for (std::size_t nl; (nl = rest.find('\n')) != std::string::npos;) {
            lines.push_back(rest.substr(0, nl));
            rest.erase(0, nl + 1);
        }
    }
    return lines;
}

void writeLine(int fd, const std::string& text) {
    const std::string line = text + "\n";
    if (::write(fd, line.data(), line.size()) != ssize_t(line.size())) _exit(3);
}

// A child process queues events and is killed with SIGKILL while its sender
// waits for the collector's answer; a new instance delivers them.
TEST_F(SenderTest, KilledWhileSendingLosesNothing) {
    test::Collector collector;  // bound now, serving only after the fork
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const std::string url = collector.url();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFd[0]);
        try {
            {
                Tracker offline(test::fastSettings(dir.path()));
                for (int i = 0; i < 40; ++i) writeLine(pipeFd[1], offline.addDesignEvent("Kill:Send:" + std::to_string(i)));
            }
            Tracker sending(test::fastSettings(dir.path(), url));
            for (;;) ::pause();
        } catch (...) {
        }
        _exit(2);
    }
    ::close(pipeFd[1]);
    std::string rest;
    const auto ids = readLines(pipeFd[0], 40, rest);
    ::close(pipeFd[0]);
    ASSERT_EQ(ids.size(), 40u);

    collector.hold();
    collector.start();
    const bool sent = test::eventually([&] { return collector.requests() >= 1; });
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    collector.release();
    ASSERT_TRUE(sent);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(allDelivered(collector, ids));  // it got them, but the child never saw the answer

    Tracker after(test::fastSettings(dir.path(), collector.url()));
    ASSERT_TRUE(test::eventually([&] { return settled(after, 42); }));
    EXPECT_TRUE(allDelivered(collector, ids));
    EXPECT_GE(collector.duplicates(), 40u);  // at least once on the wire, once in the store
}

// A child process queues events as fast as it can and is killed at some
// point; every event whose add had returned must arrive.
TEST_F(SenderTest, KilledWhileQueueingLosesNoQueuedEvent) {
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFd[0]);
        try {
            Tracker t(test::fastSettings(dir.path()));
            for (int i = 0;; ++i) writeLine(pipeFd[1], t.addDesignEvent("Kill:Queue:" + std::to_string(i)));
        } catch (...) {
        }
        _exit(2);
    }
    ::close(pipeFd[1]);
    std::string rest;
    auto ids = readLines(pipeFd[0], 150, rest);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (const auto& more : readLines(pipeFd[0], SIZE_MAX, rest)) ids.push_back(more);
    ::close(pipeFd[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(ids.size(), 150u);

    test::Collector collector;
    collector.start();
    Tracker after(test::fastSettings(dir.path(), collector.url()));
    ASSERT_TRUE(test::eventually([&] { return settled(after, ids.size() + 1); }));
    EXPECT_TRUE(allDelivered(collector, ids));
    EXPECT_EQ(collector.duplicates(), 0u);
}

}  // namespace

namespace {

// Events of the last moments before the game quits are not left for the next
// run when the collector is there: the sender has one last, bounded try.
TEST(SenderShutdown, EventsQueuedJustBeforeQuittingAreDeliveredThen) {
    engine::Debug::setStderr(false);
    test::TempDir dir;
    test::Collector collector;
    collector.start();
    auto s = test::fastSettings(dir.path(), collector.url());
    s.sendIntervalSeconds = 3600;  // no regular send would come in time
    std::vector<std::string> ids;
    {
        sdk::analytics::Tracker t(s);
        ASSERT_TRUE(test::eventually([&] { return t.stats().queued == 0; }));  // the session start went out
        for (int i = 0; i < 5; ++i) ids.push_back(t.addDesignEvent("Last:" + std::to_string(i)));
    }
    for (const auto& id : ids) EXPECT_TRUE(collector.has(id)) << id;
}

}  // namespace
