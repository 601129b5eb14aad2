#pragma once
// One analytics SDK instance on one data dir: validates events, stores each in
// the durable queue and appends it to "analytics.jsonl", and, once started
// with a collector URL set, has an EventSender post them. Every add call is
// safe from any thread and returns at once; the network is never waited on.
//
// Each event is a JSON object with a unique "id", its "category" ("design",
// "progression", "ads", "user" for a session start, "session_end"), its own
// fields, and "session_id", "session_num", "user_id", "client_ts" (Unix
// seconds). A session opens with the first event after construction or after
// endSession().
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "sdks/analytics/analytics_event.hpp"
#include "sdks/analytics/analytics_settings.hpp"
#include "sdks/analytics/event_queue.hpp"
#include "sdks/analytics/event_sender.hpp"

namespace sdk::analytics {

struct TrackerStats {
    std::size_t queued = 0;          // waiting in the queue
    std::size_t delivered = 0;       // accepted by the collector
    std::size_t refused = 0;         // dropped on a 4xx answer
    std::size_t overflowed = 0;      // oldest dropped to keep the queue bounded
    std::size_t invalid = 0;         // dropped by validation
    std::size_t failedAttempts = 0;  // batches kept for a retry
};

class Tracker {
public:
    // Opens the queue in settings.dataDir; throws std::runtime_error when it
    // cannot. Made with sendNow false, it keeps events in the queue (and the
    // event log) and sends nothing until start().
    explicit Tracker(AnalyticsSettings settings, bool sendNow = true);
    ~Tracker();  // ends an open session; a batch in flight stays queued
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    static constexpr const char* kQueueFile = "analytics.db";
    static constexpr const char* kLogFile = "analytics.jsonl";

    // Each returns the stored event's "id", or "" when the event was dropped
    // (invalid, or the queue failed; both are logged).
    // eventId: 1-5 parts joined by ':' (see event_validation.hpp).
    std::string addDesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt);
    // Parts after the first are optional but cannot skip: p3 needs p2.
    std::string addProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2 = {},
                                    std::string_view p3 = {}, std::optional<int> score = std::nullopt);
    std::string addAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement);
    // Ends the play period: a "session_end" event with its "length" in seconds.
    void endSession();

    // Starts sending what is queued and what comes next, with these settings
    // (the queue stays in this tracker's dataDir). Later calls do nothing.
    void start(AnalyticsSettings settings);
    bool started();

    void flush();  // try sending now
    TrackerStats stats();
    const AnalyticsSettings& settings() const { return settings_; }
    std::string queuePath() const { return (std::filesystem::path(settings_.dataDir) / kQueueFile).string(); }
    std::string eventLogPath() const { return (std::filesystem::path(settings_.dataDir) / kLogFile).string(); }

private:
    std::string record(nlohmann::json event);
    void openSessionLocked(std::int64_t now);
    std::string storeLocked(nlohmann::json event);
    bool dropInvalid(bool valid, std::string_view what);
    void startLocked();

    AnalyticsSettings settings_;
    EventQueue queue_;
    SendCounters counters_;
    std::mutex mutex_;  // session state, the log file, starting
    std::FILE* log_ = nullptr;
    std::string userId_;
    std::string sessionId_;  // empty: no open session
    long long sessionNum_ = 0;
    std::int64_t sessionStart_ = 0;
    bool started_ = false;
    std::atomic<std::size_t> overflowed_{0};
    std::atomic<std::size_t> invalid_{0};
    std::unique_ptr<EventSender> sender_;  // last: stops before the rest goes
};

}  // namespace sdk::analytics
