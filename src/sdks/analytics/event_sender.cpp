/*
 * A background thread takes the oldest events from the queue, posts them as one JSON array and
 * removes them once the collector has given a final answer. The outcome of each batch sets the
 * time of the next: at once after a delivery, after the interval when the queue is empty, after a
 * growing delay on failure. The mutex guards the flags and the client pointer shared with wake and
 * the destructor, and is released while a request is under way.
 */
#include "sdks/analytics/event_sender.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/net/http_client.hpp"
#include "sdks/analytics/request_signature.hpp"

namespace sdk::analytics {
namespace {

using Clock = std::chrono::steady_clock;

Clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string secondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

}  // namespace

// The thread starts inside the initialiser list and may enter run() at once, so the members run()
// uses must be declared before thread_.
EventSender::EventSender(EventQueue& queue, const AnalyticsSettings& settings, SendCounters& counters)
    : queue_(queue), settings_(settings), counters_(counters), thread_([this] { run(); }) {}

EventSender::~EventSender() {
    {
        // One last try to deliver what is queued, bounded so quitting stays
        // quick; whatever is left is sent by the next run.
        std::unique_lock lock(mutex_);
        draining_ = true;
        cv_.notify_all();
        // The wait releases the mutex, which run() needs in order to finish. When the time is up,
        // stop_ and the cancel end a request still under way, so the join does not have to sit out
        // a slow server.
        cv_.wait_for(lock, kDrainTime, [&] { return finished_; });
        stop_ = true;
        if (client_) client_->cancelAll();
    }
    cv_.notify_all();
    thread_.join();
}

void EventSender::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    cv_.notify_all();
}

EventSender::Outcome EventSender::sendBatch(engine::HttpClient& client) {
    std::vector<EventQueue::Entry> batch;
    try {
        batch = queue_.oldest(std::clamp<std::size_t>(settings_.batchSize, 1, 500));
    } catch (const std::exception& e) {
        engine::Debug::logError(e.what());
        return Outcome::Retry;
    }
    if (batch.empty()) return Outcome::Empty;

    std::string body = "[";
    for (const auto& e : batch) {
        // A length of 1 means only the opening bracket is there, so the first event gets no comma
        // before it.
        if (body.size() > 1) body += ',';
        body += e.json;
    }
    body += ']';
    std::vector<engine::HttpHeader> headers;
    if (!settings_.gameKey.empty()) headers.push_back({"X-Game-Key", settings_.gameKey});
    // The signature covers the exact bytes to be sent, so it is computed on the finished body,
    // before that is moved into the request.
    if (!settings_.secretKey.empty()) headers.push_back({"Authorization", signBody(settings_.secretKey, body)});

    std::shared_ptr<engine::HttpRequest> req;
    {
        // Under the lock, so a stop either comes first or cancels this POST.
        std::lock_guard lock(mutex_);
        if (stop_) return Outcome::Stopped;
        req = client.postJson(settings_.collectorUrl, std::move(body), std::move(headers));
    }
    // Waiting without the mutex lets the destructor take it and cancel the request.
    while (!client.wait(req, std::chrono::seconds(60))) {
    }
    {
        std::lock_guard lock(mutex_);
        if (stop_) return Outcome::Stopped;
    }

    const std::size_t n = batch.size();
    const long status = req->status;
    // Failures that may pass keep the batch: 503, 429, a redirect or no status at all. Other 4xx
    // answers, such as 400, count as final; kept, such a batch would stay at the head of the queue
    // and hold up everything behind it.
    const bool transient = !req->error.empty() || status >= 500 || status == 408 || status == 429 ||
                           status < 200 || (status >= 300 && status < 400);
    if (transient) {
        engine::Debug::logWarning("analytics: sending " + std::to_string(n) + " events failed (" +
                                  (req->error.empty() ? "status " + std::to_string(status) : req->error) +
                                  "); kept for a retry");
        counters_.failedAttempts++;
        return Outcome::Retry;
    }
    try {
        // Removing only after the answer means a crash in between sends the batch again rather
        // than losing it. Events pushed during the request have higher numbers and lie outside the
        // range.
        queue_.remove(batch.front().seq, batch.back().seq);
    } catch (const std::exception& e) {
        engine::Debug::logError(e.what());
        return Outcome::Retry;
    }
    // Counted last, so a reader that sees the count also sees the log line.
    if (status < 300) {
        engine::Debug::logDebug("analytics: delivered " + std::to_string(n) + " events");
        counters_.delivered += n;
    } else {
        engine::Debug::logWarning("analytics: collector refused " + std::to_string(n) + " events with status " +
                                  std::to_string(status) + "; dropped (" + std::to_string(counters_.refused.load() + n) +
                                  " so far)");
        counters_.refused += n;
    }
    return Outcome::Delivered;
}

void EventSender::run() {
    engine::HttpClient client;
    {
        std::lock_guard lock(mutex_);
        client_ = &client;
    }
    int failures = 0;
    auto next = Clock::now();  // events left from an earlier run go out at once
    std::unique_lock lock(mutex_);
    // A wake skips the interval but not a back-off.
    auto woken = [&] { return woken_ && failures == 0; };
    while (!stop_) {
        cv_.wait_until(lock, next, [&] { return stop_ || woken() || draining_; });
        if (stop_ || (draining_ && failures > 0)) break;  // backing off: no last try
        if (!woken() && !draining_ && Clock::now() < next) continue;
        // Cleared before the send, so a wake that arrives during it is kept for the next pass.
        woken_ = false;
        // sendBatch locks the same mutex, which is not recursive.
        lock.unlock();
        const Outcome outcome = sendBatch(client);
        lock.lock();
        // While draining, only a delivered batch leads to another; an empty queue or a failure
        // ends the thread.
        if (draining_ && outcome != Outcome::Delivered) break;
        switch (outcome) {
            // Leaves only the switch; the loop condition then sees stop_.
            case Outcome::Stopped: break;
            case Outcome::Empty:
                next = Clock::now() + toDuration(settings_.sendIntervalSeconds);
                break;
            case Outcome::Delivered:
                failures = 0;
                next = Clock::now();  // keep draining; an empty queue waits the interval
                break;
            case Outcome::Retry: {
                ++failures;
                // With a minimum of 2 and a maximum of 300 the delays run 2, 4, 8 and so on to
                // 256, then stay at 300. The cap on the exponent keeps the power finite however
                // long the failures go on.
                const double delay = std::min(settings_.retryMaxSeconds,
                                              settings_.retryMinSeconds * std::pow(2.0, std::min(failures - 1, 30)));
                engine::Debug::logDebug("analytics: next send in " + secondsText(delay) + " s");
                next = Clock::now() + toDuration(delay);
                break;
            }
        }
    }
    // Done under the lock and before the local client is destroyed, so the destructor cannot
    // cancel through a dangling pointer.
    client_ = nullptr;
    finished_ = true;
    lock.unlock();
    cv_.notify_all();
}

}  // namespace sdk::analytics
