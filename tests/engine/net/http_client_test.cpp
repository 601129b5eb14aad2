/*
 * Runs engine::HttpClient against a loopback server in the same process and checks what each
 * finished request reports: status, body and transport error. SetUp registers the routes before
 * the server starts, and the tests start requests and mostly pass them to fetch, which waits until
 * the client has handed them over. Handlers run on the server's threads, so what they share with a
 * test is either atomic or guarded by the fixture's mutex. The condition variable works both ways
 * for /slow: the handler reports that it has begun, and TearDown lets it go.
 */
#include "engine/net/http_client.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "support/loopback_server.hpp"

namespace {

using namespace std::chrono_literals;

std::string bodyOfSize(std::size_t n) { return std::string(n, 'x'); }

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/text", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("hello", "text/plain");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/html");
        });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // The reply repeats the number from the path, so a reply handed to the wrong request shows
        // in its body.
        r.Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("reply " + req.matches[1].str(), "text/plain");
        });
        // /hop/N answers with a redirect to /hop/N-1; /hop/0 is the destination.
        r.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            // N is the number of redirects left: /hop/2 leads to /hop/1, then to /hop/0, which
            // answers "arrived" after two redirects.
            const int n = std::stoi(req.matches[1].str());
            if (n == 0) return res.set_content("arrived", "text/plain");
            res.set_redirect(server.url("/hop/" + std::to_string(n - 1)));
        });
        // Leads from an http address to a local file, so the scheme has to be checked on the
        // redirect's target as well as on the first address.
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        r.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(bodyOfSize(std::stoul(req.matches[1].str())), "application/octet-stream");
        });
        // No Content-Length: the client only learns the size while reading.
        r.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1].str());
            res.set_chunked_content_provider("application/octet-stream",
                                             [total, sent = std::size_t(0)](std::size_t, httplib::DataSink& sink) mutable {
                                                 // The last piece is whatever remains, and the call
                                                 // after it finds n == 0 and ends the body. For a
                                                 // total of 8388609 that is 128 pieces of 65536
                                                 // bytes, one piece of a single byte, then done().
                                                 // The count survives between calls because sent
                                                 // lives in the mutable lambda.
                                                 const std::size_t n = std::min<std::size_t>(64 * 1024, total - sent);
                                                 if (n == 0) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string piece(n, 'y');
                                                 sent += n;
                                                 return sink.write(piece.data(), piece.size());
                                             });
        });
        r.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            // The test thread reads these fields later, so they are written under the mutex.
            std::lock_guard lock(mutex);
            postedBody = req.body;
            postedType = req.get_header_value("Content-Type");
            postedKey = req.get_header_value("X-Game-Key");
            postedInjected = req.has_header("X-Evil");
            res.status = 201;
            res.set_content("stored", "text/plain");
        });
        // Holds its reply back until TearDown sets releaseSlow, or for 10 seconds at most.
        // wait_for gives up the mutex while it sleeps, so a test can lock it to look at
        // slowStarted. A handler that begins after the release finds the predicate true and does
        // not sleep.
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            slowStarted = true;
            cv.notify_all();
            cv.wait_for(lock, 10s, [this] { return releaseSlow; });
            res.set_content("late", "text/plain");
        });
        server.start();
    }
    void TearDown() override {
        {
            // The lock ends with this block, before stop(): a sleeping handler has to take the
            // mutex again to return from its wait, and could not while it was held here.
            std::lock_guard lock(mutex);
            releaseSlow = true;
        }
        cv.notify_all();
        server.stop();  // the slow handler leaves the mutex before the fixture's members go
    }

    // Waits up to 20 seconds and returns the same request, so a call can be wrapped around
    // client.get(). The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; after a timeout the caller still gets the unfinished request.
    std::shared_ptr<engine::HttpRequest> fetch(std::shared_ptr<engine::HttpRequest> req) {
        EXPECT_TRUE(client.wait(req, 20s)) << req->url();
        return req;
    }

    test::LoopbackServer server;
    engine::HttpClient client;
    // Raised by /text alone; atomic because handlers count on server threads while the test reads
    // it without the mutex.
    std::atomic<int> hits{0};
    std::mutex mutex;
    std::condition_variable cv;
    // Written by the /collect handler and guarded by mutex, as are the flags below.
    std::string postedBody, postedType, postedKey;
    bool postedInjected = false;
    bool slowStarted = false;
    bool releaseSlow = false;
};

// An error status is still a transfer that worked: status and body arrive,
// the transport error stays empty.
TEST_F(HttpClientTest, AnyAnswerIsATransferWithItsStatusAndBody) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    for (const Case& c : {Case{"/text", 200, "hello"}, Case{"/missing", 404, "no such page"},
                          Case{"/broken", 500, "boom"}}) {
        auto req = fetch(client.get(server.url(c.path)));
        EXPECT_TRUE(req->isDone()) << c.path;
        EXPECT_EQ(req->error, "") << c.path;
        EXPECT_TRUE(req->transferred()) << c.path;
        // Of the three statuses only 200 counts as success, while transferred() holds for them
        // all: a caller that cares about 404 or 500 has to ask succeeded().
        EXPECT_EQ(req->succeeded(), c.status == 200) << c.path;
        EXPECT_EQ(req->status, c.status) << c.path;
        EXPECT_EQ(req->body, c.body) << c.path;
        EXPECT_EQ(req->image, nullptr) << c.path;
    }
}

TEST_F(HttpClientTest, ConcurrentRequestsEachGetTheirOwnReply) {
    std::vector<std::shared_ptr<engine::HttpRequest>> reqs;
    // All 24 are started before the first is waited for, so they overlap.
    for (int i = 0; i < 24; ++i) reqs.push_back(client.get(server.url("/echo/" + std::to_string(i))));
    for (int i = 0; i < 24; ++i) {
        fetch(reqs[i]);
        EXPECT_EQ(reqs[i]->body, "reply " + std::to_string(i));
    }
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestsAreDoneOnlyWhenPolled) {
    auto req = client.get(server.url("/text"));
    // Nothing polls or waits during the sleep, so the request may not become done however fast the
    // reply came. A transfer slower than 50 ms passes the check too, so a loaded machine cannot
    // make it fail.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(req->isDone());  // finished on the worker, not handed over yet
    fetch(req);
    EXPECT_EQ(req->body, "hello");
}

TEST_F(HttpClientTest, ConnectionRefusedIsATransportError) {
    auto req = fetch(client.get("http://127.0.0.1:" + std::to_string(test::closedPort()) + "/text"));
    EXPECT_FALSE(req->error.empty());
    EXPECT_FALSE(req->transferred());
    // No server answered, so there is no status to report and it stays 0.
    EXPECT_EQ(req->status, 0);
}

TEST_F(HttpClientTest, FollowsAtMostFiveRedirectsAndOnlyToHttp) {
    struct Case {
        std::string path;
        bool arrives;
    };
    // /hop/5 needs exactly five redirects and arrives; /hop/6 needs a sixth and ends with an
    // error.
    for (const Case& c : {Case{"/hop/5", true}, Case{"/hop/6", false}, Case{"/to-file", false}}) {
        auto req = fetch(client.get(server.url(c.path)));
        EXPECT_EQ(req->error.empty(), c.arrives) << c.path << ": " << req->error;
        if (c.arrives) {
            EXPECT_EQ(req->body, "arrived");
        }
        // "root:" is how the password file's entry for root begins, so finding it would mean the
        // file redirect was followed.
        EXPECT_EQ(req->body.find("root:"), std::string::npos) << c.path;
    }
}

TEST_F(HttpClientTest, BodiesOverTheLimitAreAborted) {
    const std::size_t limit = client.limits().maxBodyBytes;
    // 8u << 20 is 8388608, the number spelled out in the error text expected below; a changed
    // default stops the test here instead of failing there.
    ASSERT_EQ(limit, 8u << 20);
    struct Case {
        std::string path;
        bool fits;
    };
    // Each kind of body is tried at the limit and one byte over it, so the bound is inclusive:
    // 8388608 bytes fit, 8388609 do not. An aborted body is dropped whole, not kept up to the
    // limit.
    for (const Case& c : {Case{"/sized/" + std::to_string(limit), true},
                          Case{"/sized/" + std::to_string(limit + 1), false},
                          Case{"/chunked/" + std::to_string(limit), true},
                          Case{"/chunked/" + std::to_string(limit + 1), false}}) {
        auto req = fetch(client.get(server.url(c.path)));
        if (c.fits) {
            EXPECT_EQ(req->error, "") << c.path;
            EXPECT_EQ(req->body.size(), limit) << c.path;
        } else {
            EXPECT_NE(req->error.find("over 8388608 bytes"), std::string::npos) << c.path << ": " << req->error;
            EXPECT_TRUE(req->body.empty()) << c.path;
        }
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    const std::string port = std::to_string(server.port());
    std::string withNul = "http://127.0.0.1:" + port + "/text";
    // Appended on its own because a string literal with a NUL inside would be cut there when
    // added. Code that read this address as a C string would see the valid /text address and fetch
    // it, which hits would show.
    withNul.push_back('\0');
    withNul += ".evil";
    for (const std::string& url : {std::string("file:///etc/passwd"), "ftp://127.0.0.1:" + port + "/text",
                                   "gopher://127.0.0.1:" + port + "/text", std::string("javascript:alert(1)"),
                                   "127.0.0.1:" + port + "/text", std::string(""), withNul}) {
        auto req = client.get(url);
        // Refused on the spot: no transfer was started.
        EXPECT_TRUE(req->isDone()) << url;
        EXPECT_FALSE(req->error.empty()) << url;
        EXPECT_EQ(req->status, 0) << url;
        EXPECT_EQ(client.pendingCount(), 0u) << url;
    }
    EXPECT_EQ(client.getImage("file:///etc/passwd")->error, "unsupported scheme: file");
    // Has to come before the next fetch, which does reach /text and raises the count. That fetch
    // shows that the scheme is matched without regard to case.
    EXPECT_EQ(hits.load(), 0);

    auto upper = fetch(client.get("HTTP://127.0.0.1:" + port + "/text"));
    EXPECT_EQ(upper->body, "hello");
}

TEST_F(HttpClientTest, PostsJsonWithHeaders) {
    const std::string json = R"([{"id":"a","category":"design"}])";
    // The X-Other value holds a line break followed by what looks like a header of its own.
    // Written out as it stands, it would reach the server as a separate X-Evil header, which the
    // handler looks for.
    auto req = fetch(client.postJson(server.url("/collect"), json,
                                     {{"X-Game-Key", "key-1"}, {"X-Other", "a\r\nX-Evil: 1"}}));
    EXPECT_EQ(req->error, "");
    EXPECT_EQ(req->status, 201);
    EXPECT_TRUE(req->succeeded());
    std::lock_guard lock(mutex);
    EXPECT_EQ(postedBody, json);
    EXPECT_EQ(postedType, "application/json");
    EXPECT_EQ(postedKey, "key-1");
    EXPECT_FALSE(postedInjected);  // a header value with a line break is not sent
}

TEST_F(HttpClientTest, CancelAllEndsInFlightTransfers) {
    auto req = client.get(server.url("/slow"));
    {
        // Cancelling only after the handler has begun makes sure that a running transfer is hit,
        // not one still waiting to start. The handler then sleeps on, so no reply competes with
        // the cancel.
        std::unique_lock lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, 10s, [this] { return slowStarted; }));
    }
    std::thread other([this] { client.cancelAll(); });  // any thread may cancel
    other.join();
    fetch(req);
    EXPECT_EQ(req->error, "cancelled");
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsPendingRequests) {
    // A client of its own, so that it can be destroyed while the fixture's server keeps running.
    auto own = std::make_unique<engine::HttpClient>();
    auto inFlight = own->get(server.url("/slow"));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(cv.wait_for(lock, 10s, [this] { return slowStarted; }));
    }
    // Started without waiting for its handler, so it may be at any stage when the client goes; the
    // outcome has to be the same as for the one in flight.
    auto queued = own->get(server.url("/slow"));
    own.reset();
    // Nobody can poll any more, so the destructor itself must have marked both as done. The shared
    // pointers keep the requests readable after the client is gone.
    for (const auto& req : {inFlight, queued}) {
        EXPECT_TRUE(req->isDone());
        EXPECT_EQ(req->error, "cancelled");
    }
}

}  // namespace
