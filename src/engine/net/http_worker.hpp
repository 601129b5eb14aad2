#pragma once
// The libcurl side of HttpClient: one thread driving a multi handle. It never
// touches HttpRequest objects; jobs go in and outcomes come out by id, and the
// owning client matches them up on its own thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.hpp"

namespace engine {

struct HttpJob {
    std::uint64_t id = 0;
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;  // POST only
    std::vector<HttpHeader> headers;
    bool image = false;
    int maxImageSide = 0;  // pixels each way, for an image
};

struct HttpOutcome {
    std::uint64_t id = 0;
    std::string error;  // transport or decode error; empty on success
    long status = 0;
    std::string body;
    std::shared_ptr<const ImageData> image;
};

class HttpWorker {
public:
    explicit HttpWorker(const HttpLimits& limits);
    ~HttpWorker();  // stop()
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // How long stop() waits for the thread. Quitting must not hang on the
    // network: a thread still inside libcurl then is left to end by itself.
    static constexpr std::chrono::milliseconds kStopWait{100};

    void submit(HttpJob job);
    void cancelAll();
    // Stops the thread; every job not finished yet is reported as cancelled
    // (by the thread, or by the client for a thread that was left behind).
    void stop();
    std::vector<HttpOutcome> takeFinished();
    // Waits until an outcome is ready or the deadline passes.
    bool waitFinished(std::chrono::steady_clock::time_point deadline);

private:
    struct Loop;  // all the thread touches: shared, so a thread left behind keeps it alive
    std::shared_ptr<Loop> loop_;
    std::thread thread_;
};

}  // namespace engine
