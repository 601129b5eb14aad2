// Servers that misbehave in every way a network can: each request to them
// ends, within the client's bound, with an outcome the game can handle, and
// nothing but http(s) is ever contacted.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/http_client.hpp"
#include "support/loopback_server.hpp"

namespace {

using namespace std::chrono_literals;

constexpr long kTotalMs = 3000;
// Beyond the bound, for a loaded machine under the sanitizers; far below the
// stalling server's minute.
constexpr auto kSlack = std::chrono::seconds(15);

engine::HttpLimits tightLimits() {
    engine::HttpLimits l;
    l.connectTimeoutMs = kTotalMs;
    l.totalTimeoutMs = kTotalMs;
    l.maxBodyBytes = 1u << 20;
    l.maxImageSide = 256;
    return l;
}

// A PNG signature and header claiming `side` x `side` pixels, cut off there.
std::string pngHeader(std::uint32_t side) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int i = 0; i < 2; ++i)
        for (int b = 3; b >= 0; --b) s += char((side >> (8 * b)) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

class HostileServers : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        // Enough workers that the stalled request never keeps another from being served.
        r.new_task_queue = [] { return new httplib::ThreadPool(16); };
        r.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++hits;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("internal error", "text/plain");
        });
        // 100 MB, made as it is read: the client must stop at its bound.
        r.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [sent = std::size_t(0)](std::size_t, httplib::DataSink& sink) mutable {
                                                 if (sent >= (100u << 20)) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string piece(64 * 1024, 'z');
                                                 sent += piece.size();
                                                 return sink.write(piece.data(), piece.size());
                                             });
        });
        // Accepts, then says nothing for a minute (or until the test ends).
        r.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            cv.wait_for(lock, 60s, [this] { return released; });
            res.set_content("late", "text/plain");
        });
        // Promises 1000 bytes, sends 100 and hangs up.
        r.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                const std::string part(100, 'c');
                return sink.write(part.data(), part.size()) && false;
            });
        });
        r.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            std::string noise;
            for (int i = 0; i < 4096; ++i) noise += char((i * 7919) & 0xff);
            res.set_content(noise, "image/png");
        });
        r.Get("/cut.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngHeader(16) + std::string("\0\0\0\x20" "cHRM", 8), "image/png");
        });
        r.Get("/giant.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngHeader(100000), "image/png");
        });
        server.start();
    }
    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        cv.notify_all();
        server.stop();  // the stalled handler leaves the mutex before the fixture's members go
    }

    test::LoopbackServer server;
    engine::HttpClient client{tightLimits()};
    std::atomic<int> hits{0};
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
};

TEST_F(HostileServers, EveryRequestEndsWithinItsBoundWithAnOutcomeTheGameCanRead) {
    enum class Kind { Text, Image };
    struct Case {
        const char* path;
        Kind kind;
        long status;            // of a transfer that worked; 0: a transport or picture error
        const char* errorPart;  // part of the error ("" when the transfer worked)
    };
    const Case cases[] = {
        {"/missing", Kind::Text, 404, ""},
        {"/broken", Kind::Text, 500, ""},
        {"/huge", Kind::Text, 0, ""},
        {"/stall", Kind::Text, 0, ""},
        {"/cut", Kind::Text, 0, ""},
        {"/garbage.png", Kind::Image, 0, "not a PNG or JPEG"},
        {"/cut.png", Kind::Image, 0, "cut off"},
        {"/giant.png", Kind::Image, 0, "100000x100000"},
    };
    // All at once, as the game's promotion chains and analytics sender would.
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    const auto t0 = std::chrono::steady_clock::now();
    for (const Case& c : cases)
        requests.push_back(c.kind == Kind::Image ? client.getImage(server.url(c.path)) : client.get(server.url(c.path)));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        ASSERT_TRUE(client.wait(requests[i], std::chrono::milliseconds(kTotalMs) + kSlack)) << "never ended";
        const auto& req = *requests[i];
        if (cases[i].status != 0) {
            EXPECT_EQ(req.error, "");
            EXPECT_EQ(req.status, cases[i].status);
            continue;
        }
        EXPECT_NE(req.error, "");
        EXPECT_NE(req.error.find(cases[i].errorPart), std::string::npos) << req.error;
        EXPECT_FALSE(req.succeeded());
        EXPECT_EQ(req.image, nullptr);
        EXPECT_LE(req.body.size(), client.limits().maxBodyBytes);
    }
    // The stalled server still holds its connection: the bound, not the
    // server, ended that request.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(kTotalMs) + kSlack);
}

TEST_F(HostileServers, AddressesThatAreNotHttpEndAtOnceAndReachNoServer) {
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    const std::string addresses[] = {
        "ftp://" + hostPort + "/x",  "file:///etc/passwd",     "javascript:alert(1)",
        "gopher://" + hostPort + "/", "dict://" + hostPort + "/", "//" + hostPort + "/missing",
        "",                           "http//" + hostPort,
    };
    for (const auto& a : addresses) {
        SCOPED_TRACE(a);
        for (auto req : {client.get(a), client.getImage(a), client.postJson(a, "{}")}) {
            EXPECT_TRUE(req->isDone());
            EXPECT_NE(req->error, "");
        }
    }
    client.poll();
    EXPECT_EQ(hits.load(), 0);
}

}  // namespace
