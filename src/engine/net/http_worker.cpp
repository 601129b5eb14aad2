/*
 * Runs HTTP jobs on one background thread through a libcurl multi handle and hands back their
 * outcomes by id. submit() queues a job under the mutex and wakes the loop; the loop takes the
 * queue, begins the transfers, drives them and publishes results, which takeFinished() collects.
 * The queues and flags in Loop are guarded by its mutex, while the list of active transfers
 * belongs to the worker thread alone. Cancelling and stopping are flags too, read at the top of a
 * pass, so they take effect between curl calls and not in the middle of one.
 */
#include "engine/net/http_worker.hpp"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/debug.hpp"
#include "engine/net/image_decoder.hpp"

namespace engine {
namespace {

// libcurl's global set-up has to be done before a handle is made; call_once keeps it to a single
// run when several workers are constructed.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr const char* kCancelled = "cancelled";

HttpOutcome failure(std::uint64_t id, std::string error) {
    HttpOutcome out;
    out.id = id;
    out.error = std::move(error);
    return out;
}

// One running request. curl holds raw pointers into it (the POST body, the error buffer, the write
// target), so it sits behind a unique_ptr and keeps its address while the handle lives.
struct Transfer {
    HttpJob job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t limit = 0;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The handle is cleaned up first because it still refers to the header list, which curl does
    // not copy.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Counted as the bytes arrive, so a reply that announces no length is held to the limit too.
    // With a limit of 1000 and 900 bytes stored, a chunk of 100 passes and one of 101 aborts.
    if (t->body.size() + n > t->limit) {
        t->overLimit = true;
        return 0;  // a short write aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

struct HttpWorker::Loop {
    explicit Loop(const HttpLimits& l) : limits(l), multi(curl_multi_init()) {
        if (!multi) throw std::runtime_error("curl_multi_init failed");
    }
    // run() empties active before it returns, so no easy handle is still attached here.
    ~Loop() { curl_multi_cleanup(multi); }

    void run();
    // Works from another thread. If the loop is not polling yet, its next poll returns at once, so
    // the wake-up is not lost.
    void wake() { curl_multi_wakeup(multi); }
    void begin(HttpJob job);
    HttpOutcome complete(Transfer& t, int curlCode);
    void publish(HttpOutcome outcome);

    const HttpLimits limits;
    CURLM* const multi;

    std::mutex mutex;
    std::condition_variable finishedCv;
    std::vector<HttpJob> incoming;
    std::vector<HttpOutcome> finished;
    bool stopping = false;
    bool cancelRequested = false;
    bool ended = false;  // run() has returned
    std::condition_variable endedCv;

    std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
};

HttpWorker::HttpWorker(const HttpLimits& limits) {
    globalInit();
    initImageDecoders();
    loop_ = std::make_shared<Loop>(limits);
    // Captures the shared state and not this, so the thread never reaches back into an HttpWorker
    // that may be gone.
    thread_ = std::thread([loop = loop_] {
        loop->run();
        SDL_TLSCleanup();  // the decoders' error texts live in SDL's per-thread storage
        {
            std::lock_guard lock(loop->mutex);
            // Set after the SDL clean-up: once stop() sees it, only the notify and the thread's
            // return remain, and join() is short.
            loop->ended = true;
        }
        loop->endedCv.notify_all();
    });
}

HttpWorker::~HttpWorker() { stop(); }

void HttpWorker::submit(HttpJob job) {
    {
        std::lock_guard lock(loop_->mutex);
        // Once stopping is set the loop may never look at incoming again, so the job is answered
        // here and still comes out of takeFinished().
        if (loop_->stopping) {
            loop_->finished.push_back(failure(job.id, kCancelled));
            loop_->finishedCv.notify_all();
            return;
        }
        loop_->incoming.push_back(std::move(job));
    }
    loop_->wake();
}

// Only leaves a request. The next pass reports queued and running jobs as cancelled, and the
// thread goes on to serve later ones.
void HttpWorker::cancelAll() {
    {
        std::lock_guard lock(loop_->mutex);
        loop_->cancelRequested = true;
    }
    loop_->wake();
}

void HttpWorker::stop() {
    // A repeated call, such as the destructor's after an explicit stop(), finds the thread already
    // joined or detached.
    if (!thread_.joinable()) return;
    std::unique_lock lock(loop_->mutex);
    loop_->stopping = true;
    loop_->wake();
    // wait_for releases the mutex while waiting; the thread needs it to read stopping, publish the
    // cancellations and set ended.
    if (loop_->endedCv.wait_for(lock, kStopWait, [this] { return loop_->ended; })) {
        lock.unlock();
        thread_.join();
        return;
    }
    lock.unlock();
    thread_.detach();
    Debug::logWarning("network: a transfer did not stop in time; it is left to end by itself");
}

std::vector<HttpOutcome> HttpWorker::takeFinished() {
    std::lock_guard lock(loop_->mutex);
    // Swaps the whole list out, so an outcome is handed over once and the caller works through the
    // list without holding up the loop.
    return std::exchange(loop_->finished, {});
}

bool HttpWorker::waitFinished(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(loop_->mutex);
    // The predicate handles outcomes published before the wait as well as spurious wake-ups.
    // Nothing is taken out here; takeFinished() does that.
    return loop_->finishedCv.wait_until(lock, deadline, [this] { return !loop_->finished.empty(); });
}

void HttpWorker::Loop::publish(HttpOutcome outcome) {
    std::lock_guard lock(mutex);
    finished.push_back(std::move(outcome));
    finishedCv.notify_all();
}

// Ends with the transfer in active or with a published failure, so the job is never dropped
// without an answer.
void HttpWorker::Loop::begin(HttpJob job) {
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    t->limit = limits.maxBodyBytes;
    CURL* e = curl_easy_init();
    if (!e) {
        publish(failure(t->job.id, "cannot start a transfer"));
        return;
    }
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Keeps curl from using signals for its timeouts, which do not mix with a multi-threaded
    // process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Dropping a transfer that is still looking up its host must not wait for
    // the answer, which may never come: the lookup thread finishes alone.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Refuses a reply early when its announced length is too large; onBody covers the rest.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
    // Redirect targets are chosen by the server, so they get the same scheme limit as the first
    // URL.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(e, CURLOPT_USERAGENT, "carfootball/1.0");
    if (t->job.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying the bytes; t->job owns them until after the
        // handle is cleaned up. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->job.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->job.body.size()));
        t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
        t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
    }
    for (const auto& h : t->job.headers) {
        // A header text with a line break would smuggle in another header.
        if (h.name.find_first_of("\r\n:") != std::string::npos || h.value.find_first_of("\r\n") != std::string::npos)
            continue;
        // The list copies the text, so the temporary string may go.
        t->headers = curl_slist_append(t->headers, (h.name + ": " + h.value).c_str());
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        publish(failure(t->job.id, "cannot start a transfer"));
        return;
    }
    active.push_back(std::move(t));
}

// The status is filled in even beside an error, since a transfer can break off after its status
// line. Body and image stay empty when the transfer failed.
HttpOutcome HttpWorker::Loop::complete(Transfer& t, int code) {
    HttpOutcome out;
    out.id = t.job.id;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = status;
    const auto result = static_cast<CURLcode>(code);
    // Checked first, because the short write in onBody reaches us as a plain write error whose
    // text would not mention the limit.
    if (t.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        out.error = "reply body over " + std::to_string(limits.maxBodyBytes) + " bytes";
        return out;
    }
    if (result != CURLE_OK) {
        out.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(result));
        return out;
    }
    if (t.job.image) {
        auto image = std::make_shared<ImageData>();
        // A job's own maxImageSide wins when positive: 256 is used as it is, 0 falls back to the
        // worker's limit. Decoding runs on this thread, so other transfers wait meanwhile.
        out.error = decodeImage(t.body, t.job.maxImageSide > 0 ? t.job.maxImageSide : limits.maxImageSide, *image);
        if (out.error.empty()) out.image = std::move(image);
    }
    // Also reached when decoding failed, so the raw bytes are delivered along with the error.
    out.body = std::move(t.body);
    return out;
}

void HttpWorker::Loop::run() {
    for (;;) {
        std::vector<HttpJob> jobs;
        bool cancel = false;
        bool stop = false;
        {
            std::lock_guard lock(mutex);
            // Everything is moved out under one short lock. publish() locks the same non-recursive
            // mutex, so calling it in this block would deadlock.
            jobs = std::exchange(incoming, {});
            cancel = std::exchange(cancelRequested, false);
            stop = stopping;
        }
        if (cancel || stop) {
            for (auto& job : jobs) publish(failure(job.id, kCancelled));
            // Keeps the loop below from beginning jobs that were just reported as cancelled.
            jobs.clear();
            for (auto& t : active) {
                // A handle has to leave the multi before active.clear() destroys it.
                curl_multi_remove_handle(multi, t->easy);
                publish(failure(t->job.id, kCancelled));
            }
            active.clear();
        }
        if (stop) return;
        for (auto& job : jobs) begin(std::move(job));

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // msg is no longer valid after curl_multi_remove_handle, so the handle and result are
            // copied out first.
            CURL* easy = msg->easy_handle;
            const int code = msg->data.result;
            auto it = std::find_if(active.begin(), active.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            curl_multi_remove_handle(multi, easy);
            if (it == active.end()) continue;
            HttpOutcome out = complete(**it, code);
            active.erase(it);
            publish(std::move(out));
        }
        // Sleeps until a socket is ready, a curl timer is due or wake() is called, for one second
        // at most.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace engine
