#pragma once
// One HTTP exchange, shared between the caller and the HttpClient that runs it.
// The client fills the result fields once, on the thread that polls it (the
// main thread for the Application's client), and then isDone() turns true, so
// a routine can `co_await` the shared_ptr.
#include <memory>
#include <string>

#include "engine/net/image_data.hpp"

namespace engine {

enum class HttpMethod { Get, Post };

class HttpRequest {
public:
    HttpRequest(HttpMethod method, std::string url, bool wantsImage)
        : method_(method), url_(std::move(url)), wantsImage_(wantsImage) {}

    HttpMethod method() const { return method_; }
    const std::string& url() const { return url_; }
    bool wantsImage() const { return wantsImage_; }

    bool isDone() const { return done_; }
    // Done without a transport error: an answer arrived (and, for a picture,
    // decoded), whatever its status.
    bool transferred() const { return done_ && error.empty(); }
    // The transfer worked and the status is 2xx.
    bool succeeded() const { return transferred() && status >= 200 && status < 300; }

    // Results, valid once isDone().
    std::string error;  // transport or picture error; empty when the transfer worked (a 404 is not an error)
    long status = 0;    // HTTP status of the final answer; 0 when none came
    std::string body;   // reply body (the raw bytes of a picture)
    std::shared_ptr<const ImageData> image;  // decoded picture of an image request; null otherwise

private:
    friend class HttpClient;
    HttpMethod method_;
    std::string url_;
    bool wantsImage_;
    bool done_ = false;
};

}  // namespace engine
