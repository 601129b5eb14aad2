// What a menu frame costs in a window, each menu scene at quality 2, 1280x720:
// frames as they come (a frame that would repeat the picture on screen is not
// drawn again) and frames that are all drawn (the repeat check off: what a
// frame costs while something on screen changes, a fade or a pressed button),
// and the peak memory. Each scene runs in a process of its own from a fresh
// start, so each peak is that scene's alone.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ./menu_frame [--frames N] [--here] [scene ...]
//
// --here runs the first scene only, in this process rather than a child, so
// a heap profiler (heaptrack) sees it.
#include <GL/gl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/services.hpp"
#include "windowed_game.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    bool ok = false;
    double asTheyComeMs = 0, drawnMs = 0, drawnMedianMs = 0;
    double skippedShare = 0;
    long peakKb = 0;
};

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void runScene(const std::string& scene, int frames, Figures& out) {
    bench::WindowedGame game({}, "cf-menu-frame");
    if (!game.open()) return;
    engine::QualitySettings::setQualityLevel(2);
    game.app().loadSceneNow(scene);
    engine::Renderer& r = game.renderer();
    for (int i = 0; i < 20; ++i) game.frame();  // pictures drawn, shaders made
    const std::uint64_t skipped0 = r.framesSkipped();
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) game.frame();
    out.asTheyComeMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
    out.skippedShare = double(r.framesSkipped() - skipped0) / frames;
    const float refresh = r.unchangedFrames().refreshSeconds;
    r.unchangedFrames().refreshSeconds = 0;
    std::vector<double> each;
    t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const auto f0 = Clock::now();
        game.frame();
        each.push_back(std::chrono::duration<double, std::milli>(Clock::now() - f0).count());
    }
    out.drawnMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
    out.drawnMedianMs = medianOf(each);
    r.unchangedFrames().refreshSeconds = refresh;
    out.ok = true;
}

bool measure(const std::string& scene, int frames, Figures& out) {
    auto* shared = static_cast<Figures*>(mmap(nullptr, sizeof(Figures), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return false;
    new (shared) Figures();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        runScene(scene, frames, *shared);
        _exit(shared->ok ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    const bool exited = child > 0 && wait4(child, &status, 0, &usage) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out = *shared;
    out.peakKb = usage.ru_maxrss;
    munmap(shared, sizeof(Figures));
    return exited && out.ok;
}

}  // namespace

int main(int argc, char** argv) {
    bench::useOffscreenDrivers();
    int frames = 300;
    bool here = false;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(10, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--here")) here = true;
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: menu_frame [--frames N] [--here] [scene ...]\n");
            return 2;
        } else scenes.push_back(argv[i]);
    }
    if (scenes.empty())
        scenes = {"MainMenu", "ModeSelection", "ArenaSelection", "LevelSelection", "CharacterSelection", "WeatherSelection",
                  "VehicleSelection"};
    std::printf("menu_frame: quality 2, 1280x720, SDL_VIDEODRIVER=%s LP_NUM_THREADS=%s, %d frames each way\n",
                std::getenv("SDL_VIDEODRIVER"), std::getenv("LP_NUM_THREADS"), frames);
    double largest = 0;
    if (here) scenes.resize(1);
    for (const std::string& scene : scenes) {
        Figures f;
        if (here) {
            runScene(scene, frames, f);
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            f.peakKb = usage.ru_maxrss;
        }
        if (!(here ? f.ok : measure(scene, frames, f))) {
            std::fprintf(stderr, "menu_frame: %s failed\n", scene.c_str());
            return 1;
        }
        const double mb = double(f.peakKb) / 1024.0;
        largest = std::max(largest, mb);
        std::printf("%-20s as they come %.2f ms a frame (%.0f fps, %.0f%% not drawn again); every frame drawn %.2f ms "
                    "mean, %.2f median (%.0f fps); peak RSS %.1f MB\n",
                    scene.c_str(), f.asTheyComeMs, 1000 / f.asTheyComeMs, f.skippedShare * 100, f.drawnMs, f.drawnMedianMs,
                    1000 / f.drawnMs, mb);
    }
    std::printf("goal: every menu <= 150 MB: largest %.1f MB, %s\n", largest, largest <= 150 ? "met" : "NOT met");
    return 0;
}
