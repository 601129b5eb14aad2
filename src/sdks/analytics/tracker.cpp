/*
 * Checks, stamps and stores analytics events. An add call validates its arguments before taking
 * the lock, builds the JSON for its category and hands it to record(), which opens a session if
 * none is open and has storeLocked() add the shared fields, push the line to the queue and append
 * it to the log. startLocked() runs at most once and may create the sender that empties the queue
 * from its own thread. Methods ending in Locked expect mutex_ to be held, since they touch the
 * session state and the log file.
 */
#include "sdks/analytics/tracker.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "engine/core/debug.hpp"
#include "engine/net/http_client.hpp"
#include "sdks/analytics/event_validation.hpp"

namespace sdk::analytics {
namespace {

using nlohmann::json;

// Random (version 4) UUID. random_device on every call: a thread-local engine
// would repeat its sequence in a forked child.
std::string newUuid() {
    std::random_device rd;
    unsigned char b[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t r = rd();
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    // The high four bits of byte 6 hold the version (4) and the top two of byte 8 the variant
    // (binary 10), so 122 random bits remain.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[b[i] >> 4];
        s += hex[b[i] & 15];
    }
    return s;
}

std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Invalid UTF-8 is replaced, where the default handler would throw; advert fields may hold such
// bytes. Without indentation the object stays on one line, as the log needs.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

Tracker::Tracker(AnalyticsSettings settings, bool sendNow)
    : settings_(std::move(settings)), queue_(queuePath(), settings_.maxQueuedEvents) {
    // The id is kept in the queue's own storage, so a data dir keeps one user across runs.
    userId_ = queue_.meta("user_id");
    if (userId_.empty()) {
        userId_ = newUuid();
        queue_.setMeta("user_id", userId_);
    }
    const std::string num = queue_.meta("session_num");
    // An empty or unreadable number leaves sessionNum_ at 0, so the first session is number 1.
    std::from_chars(num.data(), num.data() + num.size(), sessionNum_);

    log_ = std::fopen(eventLogPath().c_str(), "a");
    if (!log_) engine::Debug::logWarning("analytics: cannot open " + eventLogPath() + "; events are only queued");

    std::lock_guard lock(mutex_);
    if (sendNow) startLocked();
    else engine::Debug::logDebug("analytics: not started yet; events are kept in the queue until it starts");
}

void Tracker::start(AnalyticsSettings settings) {
    std::lock_guard lock(mutex_);
    if (started_) return;
    // The queue was opened from the old dataDir, and queuePath() and eventLogPath() are worked out
    // from settings_, so the old value must be carried over.
    settings.dataDir = settings_.dataDir;
    settings.maxQueuedEvents = settings_.maxQueuedEvents;  // the queue is open already
    // Replaced before startLocked(), because the sender keeps a reference to settings_ and reads
    // it from another thread. The started_ check above prevents a swap once a sender exists.
    settings_ = std::move(settings);
    startLocked();
}

bool Tracker::started() {
    std::lock_guard lock(mutex_);
    return started_;
}

void Tracker::startLocked() {
    // Set even if no sender is made below, so a start without a usable collector address is final
    // too.
    started_ = true;
    std::string keys = std::string("game key ") + (settings_.gameKey.empty() ? "not set" : "set") + ", secret key " +
                       (settings_.secretKey.empty() ? "not set" : "set");
    // The address itself is not logged: it may carry a token.
    const std::string problem = settings_.collectorUrl.empty() ? "" : engine::httpUrlProblem(settings_.collectorUrl);
    if (settings_.collectorUrl.empty()) {
        engine::Debug::log("analytics: started (" + keys + "); no collector set, events stay local");
    } else if (!problem.empty()) {
        engine::Debug::logWarning("analytics: started (" + keys + "); collector address refused (" + problem +
                                  "), events stay local");
    } else {
        sender_ = std::make_unique<EventSender>(queue_, settings_, counters_);
        engine::Debug::log("analytics: started (" + keys + "); events are sent to the collector");
    }
}

Tracker::~Tracker() {
    // The order matters: the session_end event must be queued before the sender goes, as its
    // destructor makes the last attempt to deliver what is queued.
    endSession();
    sender_.reset();
    if (log_) std::fclose(log_);
}

// Returns true when the event was dropped, so callers can leave at once. It runs without mutex_,
// which is why invalid_ is atomic.
bool Tracker::dropInvalid(bool valid, std::string_view what) {
    if (valid) return false;
    invalid_++;
    engine::Debug::logWarning("analytics: invalid event dropped: " + std::string(what));
    return true;
}

std::string Tracker::storeLocked(json event) {
    const std::string id = newUuid();
    event["id"] = id;
    event["user_id"] = userId_;
    event["session_id"] = sessionId_;
    event["session_num"] = sessionNum_;
    event["client_ts"] = nowSeconds();
    const std::string line = dump(event);
    try {
        // push() reports how many old events it removed to make room; the new one is stored all
        // the same.
        if (const std::size_t dropped = queue_.push(line); dropped > 0) {
            overflowed_ += dropped;
            engine::Debug::logWarning("analytics: queue full (" + std::to_string(queue_.capacity()) +
                                      " events); dropped the oldest (" + std::to_string(overflowed_.load()) +
                                      " so far)");
        }
    } catch (const std::exception& e) {
        engine::Debug::logError(e.what());
        // Leaving here also skips the log, so the log holds no event that the queue failed to
        // take.
        return "";
    }
    if (log_) {
        std::fputs(line.c_str(), log_);
        std::fputc('\n', log_);
        // Flushed per event, so a crash of the game does not lose lines still in the stdio buffer.
        std::fflush(log_);
    }
    return id;
}

void Tracker::openSessionLocked(std::int64_t now) {
    if (!sessionId_.empty()) return;
    // Id and number are set before storeLocked() below, which stamps them on the session's opening
    // event. That event therefore precedes the one that caused the session.
    sessionId_ = newUuid();
    ++sessionNum_;
    sessionStart_ = now;
    try {
        queue_.setMeta("session_num", std::to_string(sessionNum_));
    } catch (const std::exception& e) {
        // A failed save does not stop the session; it goes on with the number in memory.
        engine::Debug::logError(e.what());
    }
    storeLocked(json{{"category", "user"}});
}

std::string Tracker::record(json event) {
    std::lock_guard lock(mutex_);
    openSessionLocked(nowSeconds());
    return storeLocked(std::move(event));
}

std::string Tracker::addDesignEvent(std::string_view eventId, std::optional<float> value) {
    if (dropInvalid(isValidEventId(eventId), eventId)) return "";
    // JSON has no NaN or infinity; the library would write null in their place.
    if (value && !std::isfinite(*value)) {
        dropInvalid(false, std::string(eventId) + " (value is not a finite number)");
        return "";
    }
    json e{{"category", "design"}, {"event_id", std::string(eventId)}};
    if (value) e["value"] = *value;
    return record(std::move(e));
}

std::string Tracker::addProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2,
                                         std::string_view p3, std::optional<int> score) {
    std::string eventId(toString(status));
    json parts = json::array();
    bool valid = true;
    bool gap = false;
    for (std::string_view p : {p1, p2, p3}) {
        if (p.empty()) {
            gap = true;
            continue;
        }
        // With p1 "a", p2 empty and p3 "b", the gap is set when "b" arrives, so the event is
        // invalid. The id is still built in full, for the warning.
        valid = valid && !gap && isValidEventPart(p);
        eventId += ':';
        eventId += p;
        parts.push_back(std::string(p));
    }
    // The loop alone would accept three empty parts, as a gap counts only when a part follows it.
    valid = valid && !p1.empty();
    if (dropInvalid(valid, eventId)) return "";
    json e{{"category", "progression"}, {"event_id", eventId}, {"status", toString(status)}, {"progression", parts}};
    if (score) e["score"] = *score;
    return record(std::move(e));
}

std::string Tracker::addAdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) {
    const std::string what = "ad " + std::string(toString(action)) + " " + std::string(toString(type)) + " " +
                             std::string(sdkName) + " " + std::string(placement);
    if (dropInvalid(isValidAdField(sdkName) && isValidAdField(placement), what)) return "";
    json e{{"category", "ads"},
           {"action", toString(action)},
           {"ad_type", toString(type)},
           {"ad_sdk_name", std::string(sdkName)},
           {"ad_placement", std::string(placement)}};
    return record(std::move(e));
}

void Tracker::endSession() {
    std::lock_guard lock(mutex_);
    if (sessionId_.empty()) return;
    // The wall clock may be set back during play; the length is then 0, not negative.
    storeLocked(json{{"category", "session_end"}, {"length", std::max<std::int64_t>(0, nowSeconds() - sessionStart_)}});
    // Cleared after the event is stored, since storeLocked() stamps this id. The next record()
    // sees it empty and opens a new session.
    sessionId_.clear();
}

void Tracker::flush() {
    std::lock_guard lock(mutex_);
    // Without a sender there is nothing to wake, and the events stay queued.
    if (sender_) sender_->wake();
}

TrackerStats Tracker::stats() {
    // The values are read one after another without mutex_, so events moving meanwhile can make
    // the totals disagree slightly.
    TrackerStats s;
    s.queued = queue_.size();
    s.delivered = counters_.delivered;
    s.refused = counters_.refused;
    s.overflowed = overflowed_;
    s.invalid = invalid_;
    s.failedAttempts = counters_.failedAttempts;
    return s;
}

}  // namespace sdk::analytics
