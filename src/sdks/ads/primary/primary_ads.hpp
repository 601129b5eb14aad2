#pragma once
// Start-up of the first ad network. Its completion callback arrives on a
// worker thread of the SDK, as on a phone: the callback must not touch the
// game. It hands its work to the MainThreadExecutor, which runs it on the
// main thread during the next frame's update.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace sdk::ads::primary {

struct InitializationStatus {
    bool ready = false;
    std::string description;
};

class PrimaryAds {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;

    // Starts the SDK; every caller's callback runs once start-up ends (at once
    // on the next frame when it already has). Main thread only.
    static void initialize(InitCallback onComplete);
    static bool isInitialized();  // start-up ended with a ready status
    static bool initializing();

    // Forgets start-up, every advert and every queued task (tests).
    static void resetForTests();
};

class MainThreadExecutor {
public:
    // Thread-safe. fn runs on the main thread during the next frame's update.
    static void runOnMainThread(std::function<void()> fn);
    static std::size_t pending();
};

namespace detail {
void drainMainThreadExecutor();  // the ad runtime's update, main thread
std::uint64_t epoch();           // changes with every reset; stale loads check it
}

}  // namespace sdk::ads::primary
