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
    ~HttpWorker();  // stops the thread; unfinished jobs come out as "cancelled"
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void submit(HttpJob job);
    void cancelAll();
    // Stops and joins the thread; every job not finished yet is reported as cancelled.
    void stop();
    std::vector<HttpOutcome> takeFinished();
    // Waits until an outcome is ready or the deadline passes.
    bool waitFinished(std::chrono::steady_clock::time_point deadline);

private:
    struct Transfer;
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);
    void run();
    void wake();
    Transfer* begin(HttpJob job);
    HttpOutcome complete(Transfer& t, int curlCode);
    void publish(HttpOutcome outcome);

    HttpLimits limits_;
    void* multi_ = nullptr;  // CURLM*

    std::mutex mutex_;
    std::condition_variable finishedCv_;
    std::vector<HttpJob> incoming_;
    std::vector<HttpOutcome> finished_;
    bool stopping_ = false;
    bool cancelRequested_ = false;

    std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
    std::thread thread_;
};

}  // namespace engine
