/*
 * Requests are checked, numbered and kept in pending_ on the owner thread, while the worker gets a
 * job that carries the same id and no pointer to the request. Finished results come back through
 * poll(), which matches them by id and fills in the request, so pending_ needs no lock as long as
 * one thread owns the client.
 */
#include "engine/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/core/application.hpp"
#include "engine/net/http_worker.hpp"

namespace engine {

std::string httpUrlProblem(const std::string& url) {
    // c_str() would cut the address at a NUL and fetch something else.
    if (url.find('\0') != std::string::npos) return "malformed address";
    // With no flags curl supplies no default scheme, so an address without one counts as
    // malformed.
    CURLU* u = curl_url();
    if (!u) return "malformed address";
    std::string problem;
    char* scheme = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "malformed address";
    } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
        problem = "malformed address";
    } else {
        std::string s(scheme);
        // tolower is undefined for negative values, hence the unsigned char parameter.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (s != "http" && s != "https") problem = "unsupported scheme: " + s;
    }
    // Reached on success and failure alike; scheme is still null if parsing failed, which
    // curl_free accepts.
    curl_free(scheme);
    curl_url_cleanup(u);
    return problem;
}

HttpClient::HttpClient() : HttpClient(HttpLimits{}) {}

HttpClient::HttpClient(HttpLimits limits)
    : limits_(limits), worker_(std::make_unique<HttpWorker>(limits_)) {}

// Stopping comes first so that the poll can deliver what had already finished; only what is left
// after it is marked cancelled.
HttpClient::~HttpClient() {
    worker_->stop();
    poll();
    for (auto& [id, request] : pending_) finish(*request, "cancelled", 0, {}, nullptr);
    pending_.clear();
}

HttpClient& HttpClient::current() { return Application::current().subsystem<HttpClient>(); }

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
    return start(std::make_shared<HttpRequest>(HttpMethod::Get, std::move(url), false), {}, {});
}

std::shared_ptr<HttpRequest> HttpClient::getImage(std::string url, int maxSide) {
    // With a limit of 4096, a maxSide of 512 stays 512, while 9000, 0 and negative values all give
    // 4096.
    const int side = maxSide > 0 ? std::min(maxSide, limits_.maxImageSide) : limits_.maxImageSide;
    return start(std::make_shared<HttpRequest>(HttpMethod::Get, std::move(url), true), {}, {}, side);
}

std::shared_ptr<HttpRequest> HttpClient::postJson(std::string url, std::string json,
                                                  std::vector<HttpHeader> headers) {
    return start(std::make_shared<HttpRequest>(HttpMethod::Post, std::move(url), false), std::move(json),
                 std::move(headers));
}

std::shared_ptr<HttpRequest> HttpClient::start(std::shared_ptr<HttpRequest> request, std::string body,
                                               std::vector<HttpHeader> headers, int maxImageSide) {
    if (std::string problem = httpUrlProblem(request->url()); !problem.empty()) {
        // A rejected request never enters pending_, so poll() does not count it.
        finish(*request, std::move(problem), 0, {}, nullptr);
        return request;
    }
    const std::uint64_t id = ++nextId_;
    pending_.emplace(id, request);
    worker_->submit({.id = id,
                     .method = request->method(),
                     .url = request->url(),
                     .body = std::move(body),
                     .headers = std::move(headers),
                     .image = request->wantsImage(),
                     .maxImageSide = maxImageSide});
    return request;
}

void HttpClient::finish(HttpRequest& request, std::string error, long status, std::string body,
                        std::shared_ptr<const ImageData> image) {
    request.error = std::move(error);
    request.status = status;
    request.body = std::move(body);
    request.image = std::move(image);
    request.done_ = true;
}

std::size_t HttpClient::poll() {
    std::size_t delivered = 0;
    for (auto& out : worker_->takeFinished()) {
        auto it = pending_.find(out.id);
        if (it == pending_.end()) continue;
        // The request is filled before the erase, which may drop the last reference to it.
        finish(*it->second, std::move(out.error), out.status, std::move(out.body), std::move(out.image));
        pending_.erase(it);
        ++delivered;
    }
    return delivered;
}

// The deadline is fixed once, so other transfers finishing do not extend it. A null request
// returns true after one poll.
bool HttpClient::wait(const std::shared_ptr<HttpRequest>& request, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        poll();
        if (!request || request->isDone()) return true;
        if (!worker_->waitFinished(deadline)) {
            // Picks up a result that arrived just as the time ran out.
            poll();
            return request->isDone();
        }
    }
}

// Leaves pending_ alone, so the requests still count as pending until the owner thread polls.
void HttpClient::cancelAll() { worker_->cancelAll(); }

}  // namespace engine
