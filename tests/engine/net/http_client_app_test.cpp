// The Application's client: results reach scripts on the main thread, a
// routine can wait for a request, and the Application's end cancels.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/script.hpp"
#include "engine/net/http_client.hpp"
#include "support/loopback_server.hpp"
#include "support/test_game.hpp"

namespace {

using namespace std::chrono_literals;

// Makes one request from a routine and copies the reply into fields that the test reads. The test
// sets url after add(), so it has to be in place before the frame in which start() runs.
class Fetcher : public engine::Script {
public:
    std::string url;
    std::string got;
    long status = -1;
    bool finished = false;

protected:
    void start() override { startRoutine(run()); }

private:
    engine::Routine run() {
        auto req = engine::HttpClient::current().get(url);
        // The routine is suspended here while frames go on, and resumes once the request is done.
        co_await req;
        got = req->body;
        status = req->status;
        // Set last, so whoever sees finished can already read got and status.
        finished = true;
    }
};

// Frames with a short real pause between them, until pred() or ~10 s.
template <class P>
bool framesUntil(test::Game& game, P pred) {
    // 2000 rounds of 5 ms make the 10 s. The pause gives the transfer real time, and the check
    // after the loop still counts a success in the last frame.
    for (int i = 0; i < 2000 && !pred(); ++i) {
        game.frame();
        std::this_thread::sleep_for(5ms);
    }
    return pred();
}

TEST(HttpClientInApplication, RoutineAwaitsTheRequest) {
    test::LoopbackServer server;
    server.routes().Get("/link", [](const httplib::Request&, httplib::Response& res) {
        // An error status has to resume the routine just as a 200 would, with the body intact.
        res.status = 404;
        res.set_content("https://example.org/app", "text/plain");
    });
    server.start();
    test::Game game;
    auto& fetcher = game.scene().create("fetcher").add<Fetcher>();
    fetcher.url = server.url("/link");
    ASSERT_TRUE(framesUntil(game, [&] { return fetcher.finished; }));
    EXPECT_EQ(fetcher.got, "https://example.org/app");
    EXPECT_EQ(fetcher.status, 404);
    EXPECT_EQ(&engine::HttpClient::current(), &game.app().subsystem<engine::HttpClient>());
}

TEST(HttpClientInApplication, EndOfTheApplicationCancelsPendingRequests) {
    test::LoopbackServer server;
    std::atomic<bool> release{false};
    server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // 1000 rounds of 10 ms: the handler ends after about 10 s even if release is never set.
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(10ms);
        res.set_content("late", "text/plain");
    });
    server.start();
    std::shared_ptr<engine::HttpRequest> req;
    {
        test::Game game;
        req = engine::HttpClient::current().get(server.url("/slow"));
        game.frame();
        EXPECT_FALSE(req->isDone());
    }
    // The shared pointer keeps the request readable after the game is gone; no frame runs any more
    // that could finish it.
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->error, "cancelled");
    release = true;
}

}  // namespace
