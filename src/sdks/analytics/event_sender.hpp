#pragma once
// Posts queued events to the collector from its own thread, so the game never
// waits on the network. Events leave the queue only once the collector has
// answered 2xx (delivered) or a 4xx other than 408/429 (refused: dropped and
// counted). Transport failures, 5xx, 408 and 429 keep the batch and retry
// with a doubling back-off. At-least-once: a batch whose answer was lost is
// sent again, so collectors dedupe by the event's "id".
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "sdks/analytics/analytics_settings.hpp"
#include "sdks/analytics/event_queue.hpp"

namespace engine {
class HttpClient;
}

namespace sdk::analytics {

struct SendCounters {
    std::atomic<std::size_t> delivered{0};      // events the collector accepted
    std::atomic<std::size_t> refused{0};        // events dropped on a 4xx
    std::atomic<std::size_t> failedAttempts{0}; // batches that will be retried
};

class EventSender {
public:
    // The queue, settings and counters must outlive the sender.
    EventSender(EventQueue& queue, const AnalyticsSettings& settings, SendCounters& counters);
    // Tries to deliver what is queued for up to kDrainTime, then aborts a
    // batch in flight; it stays queued.
    ~EventSender();
    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // Sends now instead of at the next interval (back-off still applies).
    void wake();

private:
    enum class Outcome { Empty, Delivered, Retry, Stopped };
    void run();
    Outcome sendBatch(engine::HttpClient& client);

    EventQueue& queue_;
    const AnalyticsSettings& settings_;
    SendCounters& counters_;

    std::mutex mutex_;
    std::condition_variable cv_;
    // For the last send when the game quits: short, since quitting never
    // waits on the network; what is not sent stays queued for the next run.
    static constexpr std::chrono::milliseconds kDrainTime{100};
    bool stop_ = false;
    bool woken_ = false;
    bool draining_ = false;
    bool finished_ = false;
    engine::HttpClient* client_ = nullptr;  // while run() is alive, for cancelling
    std::thread thread_;
};

}  // namespace sdk::analytics
