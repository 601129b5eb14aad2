/*
 * Gives tests a scriptable HTTP endpoint to observe a tracker's sender from the outside, and a
 * polling helper to wait for its results. Requests run through handle() on the server's threads,
 * which records them under one mutex and may then wait while a test holds the answers back. The
 * accessors lock the same mutex and return copies, so a test can call them while requests are
 * being served. A responder or a hold that must affect the first request has to be set before
 * start().
 */
#pragma once
// A real analytics collector on the loopback interface for the sender tests.
// It answers POST /collect with the status its responder picks, keeps the
// events of the batches it accepts (2xx), deduplicated by their "id", and
// counts everything it was sent.
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_server.hpp"

namespace test {

class Collector {
public:
    // Answer for the n-th request (0-based): an HTTP status.
    using Responder = std::function<int(int n)>;

    explicit Collector(int port = 0) : server_(port) {
        server_.routes().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            handle(req, res);
        });
    }
    ~Collector() {
        // A handler still waiting in handle() could otherwise stay there for up to 20 seconds
        // while the server stops. The explicit stop is needed because server_ is declared first
        // and so destroyed last, after the mutex and containers its handlers use.
        release();
        server_.stop();
    }

    void start() { server_.start(); }
    int port() const { return server_.port(); }
    std::string url() const { return server_.url("/collect"); }

    void setResponder(Responder r) {
        std::lock_guard lock(mutex_);
        responder_ = std::move(r);
    }
    // Hold every answer (after storing) until release().
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        // Notified after the lock is given up, so a woken handler can take the mutex at once.
        cv_.notify_all();
    }

    int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Counts every event in every array received, including repeats and refused batches, unlike
    // events().
    std::size_t receivedEvents() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::size_t duplicates() {
        std::lock_guard lock(mutex_);
        return duplicates_;
    }
    std::map<std::string, nlohmann::json> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    bool has(const std::string& id) {
        std::lock_guard lock(mutex_);
        return events_.count(id) > 0;
    }
    std::vector<std::size_t> batchSizes() {
        std::lock_guard lock(mutex_);
        return batchSizes_;
    }
    struct Signed {
        std::string body, gameKey, authorization;
    };
    std::vector<Signed> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    void handle(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        const int n = requests_++;
        // The responder runs with mutex_ held, so it must not call this collector's accessors: the
        // mutex is not recursive and would deadlock.
        const int status = responder_ ? responder_(n) : 200;
        // With exceptions turned off, a malformed body gives a discarded value that is not an
        // array. It is still recorded in bodies_ and answered.
        const auto batch = nlohmann::json::parse(req.body, nullptr, false);
        bodies_.push_back({req.body, req.get_header_value("X-Game-Key"), req.get_header_value("Authorization")});
        if (batch.is_array()) {
            batchSizes_.push_back(batch.size());
            received_ += batch.size();
            if (status >= 200 && status < 300)
                for (const auto& e : batch) {
                    const std::string id = e.value("id", "");
                    // emplace() keeps the first copy of an id and reports a repeat. Events without
                    // an id share the empty key, so from the second one on they count as
                    // duplicates.
                    if (!events_.emplace(id, e).second) ++duplicates_;
                }
        }
        // Waiting releases the mutex, so tests can already see the stored events while the sender
        // has no answer yet. The time limit lets the request finish even if release() is never
        // called.
        cv_.wait_for(lock, std::chrono::seconds(20), [this] { return !holding_; });
        res.status = status;
        res.set_content("{}", "application/json");
    }

    LoopbackServer server_;
    std::mutex mutex_;
    std::condition_variable cv_;
    Responder responder_;
    bool holding_ = false;
    int requests_ = 0;
    std::size_t received_ = 0;
    std::size_t duplicates_ = 0;
    std::map<std::string, nlohmann::json> events_;
    std::vector<std::size_t> batchSizes_;
    std::vector<Signed> bodies_;
};

// Polls pred every few milliseconds for up to `limit`; returns pred().
template <class P>
bool eventually(P pred, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        // One last look after the deadline, in case the condition came true since the check above.
        if (std::chrono::steady_clock::now() > end) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace test
