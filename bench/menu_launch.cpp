// How long the game takes, in a window, from its start to the splash on
// screen, and from the end of the splash's wait to a main menu that takes
// taps, the wait itself left out. Goal: the two together <= 0.3 s.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ./menu_launch [--runs N] [--steps]
//
// --steps splits the way to the splash: the application, the window and GL,
// the splash's build and its first frame.
//
// Each run is a process of its own (a fresh start: nothing drawn, nothing
// uploaded, an empty data dir, so the privacy consent is up). The start is
// the process's own start as the kernel records it (10 ms ticks), and main()
// as well; the splash is shown once its first frame is presented. The menu
// is interactive at the end of the first frame after which a tap at the
// consent's ACCEPT reaches that button; the tap is then made and must close
// the panel. Frames run with real time steps, as the game's loop does.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "windowed_game.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Milliseconds since the kernel started this process (its start is kept in clock ticks).
double msSinceExec() {
    unsigned long long start = 0;
    if (FILE* f = std::fopen("/proc/self/stat", "r")) {
        char buf[2048];
        const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[n] = 0;
        // Field 22 (starttime), counted after the command name's closing parenthesis.
        const char* p = std::strrchr(buf, ')');
        for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
        if (p) start = std::strtoull(p + 1, nullptr, 10);
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - double(start) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

struct Figures {
    double execToMain = 0;   // before main(): loading the program and its libraries
    double mainToSplash = 0;  // main() to the splash's first frame presented
    double splashEndToMenu = 0;
    int menuFrames = 0;       // frames from the splash's end to the interactive menu
    bool tapTaken = false;
};

// Whether a tap at the centre of `name` now reaches that object (or a child of it).
bool tapReaches(const std::string& name) {
    engine::GameObject* g = engine::findByName(name);
    const auto* rt = g ? g->get<engine::RectTransform>() : nullptr;
    engine::Vec2 at;
    if (!rt || !rt->screenCenter(at)) return false;
    const auto* button = g->get<engine::Button>();
    if (!button || !button->interactable) return false;
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::current().raycastAll(at);
    if (hits.empty()) return false;
    for (const engine::Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
        if (&t->gameObject() == g) return true;
    return false;
}

int runOnce(Figures& out) {
    const auto mainAt = Clock::now();
    out.execToMain = msSinceExec();
    bench::useOffscreenDrivers();
    bench::WindowedGame game({}, "cf-menu-launch");
    const auto made = Clock::now();
    if (!game.open()) return 1;
    const auto opened = Clock::now();
    game.app().loadSceneNow(0);
    const auto loaded = Clock::now();
    auto last = Clock::now();
    auto frame = [&] {
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        game.frame(dt);
    };
    frame();
    out.mainToSplash = msBetween(mainAt, Clock::now());
    if (std::getenv("CF_MENU_LAUNCH_STEPS"))
        std::fprintf(stderr, "  main to splash: application %.1f ms, window %.1f ms, splash built %.1f ms, first frame %.1f ms\n", msBetween(mainAt, made),
                     msBetween(made, opened), msBetween(opened, loaded), msBetween(loaded, Clock::now()));
    // The splash's wait: its frames (and the preloads they carry) are not timed.
    Clock::time_point splashEnd;
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    while (game.sceneName() != "MainMenu" && Clock::now() < giveUp) {
        splashEnd = Clock::now();
        frame();
    }
    if (game.sceneName() != "MainMenu") {
        std::fprintf(stderr, "menu_launch: the splash never ended\n");
        return 1;
    }
    // The frame that loaded the menu counts (the load happens at its end), and
    // the menu must have been on screen: its first frame is drawn, then checked.
    out.menuFrames = 1;
    do {
        frame();
        ++out.menuFrames;
    } while (out.menuFrames < 600 && !tapReaches("Accept"));
    out.splashEndToMenu = msBetween(splashEnd, Clock::now());
    if (!game.pressForNextFrame("Accept")) return 1;
    frame();
    engine::GameObject* panel = engine::findByName("PrivacyPanel");
    out.tapTaken = !panel || !panel->activeInHierarchy();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--steps")) setenv("CF_MENU_LAUNCH_STEPS", "1", 1);
        else {
            std::fprintf(stderr, "usage: menu_launch [--runs N] [--steps]\n");
            return 2;
        }
    }
    if (const char* child = std::getenv("CF_MENU_LAUNCH_CHILD"); child && *child) {
        Figures f;
        const int rc = runOnce(f);
        std::printf("%.2f %.2f %.2f %d %d\n", f.execToMain, f.mainToSplash, f.splashEndToMenu, f.menuFrames, int(f.tapTaken));
        return rc;
    }
    std::printf("menu_launch: a fresh windowed start, 1280x720, SDL_VIDEODRIVER=%s LP_NUM_THREADS=%s, %d runs\n",
                std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "offscreen",
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "2", runs);
    std::fflush(stdout);
    std::vector<double> totals;
    for (int r = 0; r < runs; ++r) {
        // A new process each run, started as the player's would be.
        const std::string cmd = std::string("CF_MENU_LAUNCH_CHILD=1 '") + argv[0] + "'";
        FILE* p = popen(cmd.c_str(), "r");
        Figures f;
        int taken = 0;
        const int got = p ? std::fscanf(p, "%lf %lf %lf %d %d", &f.execToMain, &f.mainToSplash, &f.splashEndToMenu,
                                        &f.menuFrames, &taken)
                          : 0;
        const int status = p ? pclose(p) : -1;
        if (got != 5 || status != 0) {
            std::fprintf(stderr, "menu_launch: run %d failed\n", r + 1);
            return 1;
        }
        const double total = f.execToMain + f.mainToSplash + f.splashEndToMenu;
        totals.push_back(total);
        std::printf("run %d: start to main %.0f ms (10 ms ticks), main to splash shown %.1f ms, splash end to "
                    "interactive menu %.1f ms (%d frames); %.1f ms without the wait; the tap %s\n",
                    r + 1, f.execToMain, f.mainToSplash, f.splashEndToMenu, f.menuFrames, total,
                    taken ? "closed the consent" : "was NOT taken");
        if (!taken) return 1;
    }
    std::sort(totals.begin(), totals.end());
    const double median = totals[totals.size() / 2];
    std::printf("goal: launch to an interactive main menu without the splash wait <= 300 ms: median %.1f ms, worst "
                "%.1f ms, %s\n",
                median, totals.back(), median <= 300 ? "met" : "NOT met");
    return 0;
}
