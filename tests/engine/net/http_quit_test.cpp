// Quitting never waits on the network. The lost DNS answer is made on this
// machine: this process's own getaddrinfo keeps one name unanswered.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/net/http_client.hpp"
#include "support/test_game.hpp"

namespace {

using namespace std::chrono_literals;

constexpr const char* kSilentHost = "lost-dns-answer.test";

struct SilentResolver {
    std::mutex mutex;
    std::condition_variable cv;
    int asking = 0;  // lookups of kSilentHost under way
    bool answer = false;
};
SilentResolver g_resolver;

}  // namespace

// Every other name goes on to the real resolver.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** res) {
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (!node || std::strcmp(node, kSilentHost) != 0) return real(node, service, hints, res);
    std::unique_lock lock(g_resolver.mutex);
    ++g_resolver.asking;
    g_resolver.cv.notify_all();
    // Bounded, so that a client which does wait still ends and its test fails.
    g_resolver.cv.wait_for(lock, 5s, [] { return g_resolver.answer; });
    --g_resolver.asking;
    g_resolver.cv.notify_all();
    return EAI_AGAIN;
}

namespace {

TEST(HttpQuit, TheApplicationEndsWithoutWaitingForALookupThatNeverAnswers) {
    // Nothing may leave this machine: no proxy, and libcurl must reach this seam.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::unsetenv(v);
    ASSERT_EQ(dlsym(RTLD_DEFAULT, "getaddrinfo"), reinterpret_cast<void*>(&getaddrinfo));
    g_resolver.answer = false;

    auto game = std::make_unique<test::Game>();
    auto request = engine::HttpClient::current().get(std::string("http://") + kSilentHost + "/cp/1/status");
    {
        std::unique_lock lock(g_resolver.mutex);
        ASSERT_TRUE(g_resolver.cv.wait_for(lock, 5s, [] { return g_resolver.asking > 0; }));
    }
    game.reset();  // quit
    {
        std::unique_lock lock(g_resolver.mutex);
        EXPECT_GT(g_resolver.asking, 0) << "quitting waited for the lookup to end";
        g_resolver.answer = true;
        g_resolver.cv.notify_all();
        g_resolver.cv.wait_for(lock, 5s, [] { return g_resolver.asking == 0; });  // the abandoned lookup ends
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error, "cancelled");
}

}  // namespace
