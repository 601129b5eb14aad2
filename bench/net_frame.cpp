// Whether the game's frame waits on the network: the main menu, whose
// cross-promotion panel fetches its records (status, link, picture) from a
// loopback server, run headless for 600 frames twice: once while the server
// answers at once, once while it accepts every request and then says nothing
// (as a stalled server would, for a minute). The frame times of the two runs,
// in turn, and the requests still pending at the end. Goal: the frames while
// requests hang cost what they cost otherwise.
//
//   net_frame [--frames N] [--rounds R]
//
// bench-links: cf_content PkgConfig::HTTPLIB
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "bench_game.hpp"
#include "engine/net/http_client.hpp"

namespace {

using Clock = std::chrono::steady_clock;

class PromotionServer {
public:
    PromotionServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            if (stalling_) released_.wait_for(lock, std::chrono::seconds(60), [this] { return !stalling_; });
            res.set_content("show", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PromotionServer() {
        stall(false);
        server_.stop();
        thread_.join();
    }
    void stall(bool on) {
        {
            std::lock_guard lock(mutex_);
            stalling_ = on;
        }
        released_.notify_all();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/cp"; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stalling_ = false;
    int port_ = 0;
};

struct Frames {
    double medianMs = 0, worstMs = 0;
    std::size_t pending = 0;
};

Frames runMenu(const std::string& promoBase, int frames, const std::string& dir) {
    content::ContentOptions content;
    content.promoBaseUrl = promoBase;
    engine::Application app(bench::freshRun(content, dir, 1, true));
    app.loadSceneNow("MainMenu");
    app.step(1.0f / 60);
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        app.step(1.0f / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    Frames f;
    f.pending = engine::HttpClient::current().pendingCount();
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms[ms.size() / 2];
    f.worstMs = ms.back();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600, rounds = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(10, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[++i]));
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "cf-net-frame").string();
    PromotionServer server;
    runMenu(server.base(), 30, dir);  // what a process makes once
    std::printf("net_frame: the main menu headless, %d frames a run, its promotion records from a loopback server\n", frames);
    double worstRatio = 0;
    for (int r = 0; r < rounds; ++r) {
        server.stall(false);
        const Frames answered = runMenu(server.base(), frames, dir);
        server.stall(true);
        const Frames hanging = runMenu(server.base(), frames, dir);
        server.stall(false);
        const double ratio = hanging.medianMs / answered.medianMs;
        worstRatio = std::max(worstRatio, ratio);
        std::printf("round %d: server answering: median %.3f ms, worst %.3f ms; server stalled: median %.3f ms, worst %.3f ms "
                    "with %zu requests still pending; stalled / answering %.2f\n",
                    r + 1, answered.medianMs, answered.worstMs, hanging.medianMs, hanging.worstMs, hanging.pending, ratio);
    }
    std::printf("goal: frames while requests hang cost what they cost otherwise: largest median ratio %.2f\n", worstRatio);
    std::filesystem::remove_all(dir);
    return 0;
}
