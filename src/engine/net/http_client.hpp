#pragma once
// HTTP over libcurl's multi interface on one worker thread per client.
//
// The running Application has one client as a subsystem
// (HttpClient::current()); its onUpdate hands finished transfers to their
// requests on the main thread, so scripts `co_await` a request in a routine.
// Code without an Application (the analytics sender thread) owns its own
// client and calls poll() or wait() itself; those two, and destruction, must
// happen on one owner thread. Only http and https are ever fetched, on the
// first request and on every redirect.
//
// Destroying the client cancels what is pending: those requests end with the
// transport error "cancelled". It never waits on the network (a host lookup
// that never answers included) for more than HttpWorker::kStopWait.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/net/http_limits.hpp"
#include "engine/net/http_request.hpp"

namespace engine {

class HttpWorker;

struct HttpHeader {
    std::string name;
    std::string value;
};

class HttpClient : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::net; }
    HttpClient();
    explicit HttpClient(HttpLimits limits);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The running Application's client (made on first use).
    static HttpClient& current();

    // Start a transfer; the request is done later, when poll() delivers it.
    // An address that is not http(s), or is malformed, is done at once with
    // an error and nothing is sent.
    std::shared_ptr<HttpRequest> get(std::string url);
    // GET whose body is decoded (PNG or JPEG) into request->image. maxSide:
    // the largest width and height taken, in pixels, checked in the picture's
    // header before anything is decoded; 0 (or more than limits().maxImageSide)
    // means the client's limit.
    std::shared_ptr<HttpRequest> getImage(std::string url, int maxSide = 0);
    // POST of a JSON text with Content-Type application/json.
    std::shared_ptr<HttpRequest> postJson(std::string url, std::string json,
                                          std::vector<HttpHeader> headers = {});

    // Hands finished transfers to their requests; returns how many.
    std::size_t poll();
    // Blocks until the request is done or the timeout passes, polling as
    // transfers finish. For owner threads that are not the main loop.
    bool wait(const std::shared_ptr<HttpRequest>& request, std::chrono::milliseconds timeout);
    // Ends every pending transfer with "cancelled" (delivered by the next
    // poll). Safe from any thread.
    void cancelAll();

    std::size_t pendingCount() const { return pending_.size(); }
    const HttpLimits& limits() const { return limits_; }

    void onUpdate() override { poll(); }

private:
    std::shared_ptr<HttpRequest> start(std::shared_ptr<HttpRequest> request, std::string body,
                                       std::vector<HttpHeader> headers, int maxImageSide = 0);
    static void finish(HttpRequest& request, std::string error, long status, std::string body,
                       std::shared_ptr<const ImageData> image);

    HttpLimits limits_;
    std::unique_ptr<HttpWorker> worker_;
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> pending_;
    std::uint64_t nextId_ = 0;
};

// Why a URL may not be fetched ("" when it is an http or https address).
std::string httpUrlProblem(const std::string& url);

}  // namespace engine
