/*
 * Runs the network's start-up once and keeps a queue through which other threads pass work to the
 * main thread. The initialize call collects callbacks, complete settles the status after the
 * configured delay, and deliver runs the callbacks on a worker thread. They can queue tasks with
 * runOnMainThread, which drainMainThreadExecutor later runs. The start-up state has no lock and
 * belongs to the main thread; only the queue is guarded by a mutex.
 */
#include "sdks/ads/primary/primary_ads.hpp"

#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/debug.hpp"
#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_runtime.hpp"
#include "sdks/ads/full_screen.hpp"
#include "sdks/ads/primary/banner_registry.hpp"

namespace sdk::ads::primary {
namespace {

struct InitState {
    bool started = false;
    bool done = false;
    InitializationStatus status;
    std::vector<PrimaryAds::InitCallback> waiting;
    std::uint64_t epoch = 0;  // bumped by reset, so a pending start-up is dropped
};

InitState& init() {
    static InitState s;
    return s;
}

struct Executor {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
};

Executor& executor() {
    static Executor e;
    return e;
}

// The callbacks run on a thread of their own, as the real SDK's would; the
// main thread waits for them so that start-up ends at a known frame. What a
// callback throws is reported from the main thread.
void deliver(std::vector<PrimaryAds::InitCallback> callbacks, InitializationStatus status) {
    // Needs no lock: the worker fills it and the main thread reads it after the join.
    std::vector<std::string> failures;
    std::thread worker([&] {
        for (auto& cb : callbacks) {
            try {
                // Caught for each callback, because an exception leaving a thread's function ends
                // the program; the callbacks after it still run.
                if (cb) cb(status);
            } catch (const std::exception& e) {
                failures.push_back(e.what());
            } catch (...) {
                failures.push_back("unknown failure");
            }
        }
    });
    // The worker captures locals by reference, so it must end before this function does. A
    // callback must not wait for main-thread work, since that thread is blocked here.
    worker.join();
    for (const auto& f : failures) engine::Debug::logError("ad start-up callback failed: " + f);
}

void complete(std::uint64_t epoch) {
    auto& s = init();
    if (epoch != s.epoch) return;
    const auto& cfg = adsConfig().primary;
    s.done = true;
    s.status = cfg.initFail ? InitializationStatus{false, "start-up failed (forced by the ads config)"}
                            : InitializationStatus{true, "ready"};
    // The status is settled before delivery, and the exchange empties the list so that no callback
    // in it runs twice.
    deliver(std::exchange(s.waiting, {}), s.status);
}

}  // namespace

void PrimaryAds::initialize(InitCallback onComplete) {
    auto& s = init();
    // A start-up that has ended is not run again, even if it failed: a late caller gets the stored
    // status.
    if (s.done) {
        const std::uint64_t epoch = s.epoch;
        sdk::ads::detail::post(0, [cb = std::move(onComplete), epoch] {
            if (epoch == init().epoch) deliver({cb}, init().status);
        });
        return;
    }
    s.waiting.push_back(std::move(onComplete));
    if (s.started) return;
    s.started = true;
    const auto& cfg = adsConfig().primary;
    // Leaves started set and done clear, so initializing() stays true and the callbacks keep
    // waiting until a reset.
    if (cfg.initNever) return;
    const std::uint64_t epoch = s.epoch;
    sdk::ads::detail::post(cfg.initLatency, [epoch] { complete(epoch); });
}

bool PrimaryAds::isInitialized() { return init().done && init().status.ready; }
bool PrimaryAds::initializing() { return init().started && !init().done; }

void PrimaryAds::resetForTests() {
    auto& s = init();
    // Carried over the wipe below. With a start-up pending from epoch 0, the reset makes it 1 and
    // complete(0) returns without effect.
    const std::uint64_t epoch = s.epoch + 1;
    s = InitState{};
    s.epoch = epoch;
    {
        std::lock_guard lock(executor().mutex);
        executor().queue.clear();
    }
    detail::resetBanners();
    sdk::ads::detail::resetFullScreen(Network::Primary);
}

void MainThreadExecutor::runOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(executor().mutex);
    executor().queue.push_back(std::move(fn));
}

std::size_t MainThreadExecutor::pending() {
    std::lock_guard lock(executor().mutex);
    return executor().queue.size();
}

namespace detail {

std::uint64_t epoch() { return init().epoch; }

void drainMainThreadExecutor() {
    // Tasks are swapped out under the lock but run without it, so a task may itself call
    // runOnMainThread without a deadlock. What it adds waits for the next drain.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(executor().mutex);
        batch.swap(executor().queue);
    }
    for (auto& fn : batch)
        if (fn) sdk::ads::detail::raiseGuarded("main-thread task", fn);
}

}  // namespace detail
}  // namespace sdk::ads::primary
