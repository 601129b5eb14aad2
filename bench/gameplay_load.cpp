// How long the match scene takes to load.
//
// Headless: building "GamePlay" and running its first frame (every start,
// the level set-up, the chosen arena's first build), for the first match of
// a process and for later ones. Goal: <= 100 ms.
//
//   gameplay_load [--loads N] [--mode M --level L]
//
// Then background loads of "GamePlay" from the main menu, a build stage per
// frame while the menu runs on: the longest single frame of each against the
// whole build. Goal: no frame over a quarter of the build. --background runs
// only these, so the first is the first of the process.
//
//   gameplay_load [--background] [--loads N] [--mode M --level L]
//
// --window: in a window, after the splash, from the frame in which a card of
// the environment selection (the last menu before the match) is released
// (the tap that loads "GamePlay" at once) to the end of the match's first
// presented frame, for the first match of the process and later ones, back
// through that menu in between. Goal: <= 300 ms. --no-preload takes the
// match's preload out of the splash, to see what it saves the first match.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 gameplay_load --window [--loads N] [--mode M --level L] [--quality Q] [--no-preload]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "gameplay_run.hpp"
#include "windowed_game.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

int headless(int loads, int mode, int level) {
    const std::string dir = (std::filesystem::temp_directory_path() / "cf-gameplay-load").string();
    double first = 0, rest = 0, worst = 0;
    for (int i = 0; i < loads; ++i) {
        const double ms = 1000 * bench::playLevel(mode, level, std::uint32_t(i + 1), 0, dir).loadSeconds;
        if (i == 0) first = ms;
        else {
            rest += ms;
            worst = std::max(worst, ms);
        }
    }
    std::printf("GamePlay load headless (mode %d level %d): first %.1f ms, then %.1f ms on average (worst %.1f ms) over %d loads\n",
                mode, level, first, loads > 1 ? rest / (loads - 1) : 0.0, worst, loads - 1);
    std::filesystem::remove_all(dir);
    return 0;
}

struct BackgroundLoad {
    double whole = 0;       // every frame from the request to the take-over
    double longest = 0;     // the longest of them
    int frames = 0;
    std::vector<double> each;  // ms, in order
    double firstFrame = 0;  // the match's first frame after it: starts, level set-up, arena
};

// From the main menu, "GamePlay" loaded in the background in 60 Hz frames,
// each frame timed.
BackgroundLoad backgroundLoad(engine::Application& app) {
    BackgroundLoad b;
    app.loadSceneNow("MainMenu");
    app.step(1.0f / 60);
    auto op = engine::SceneManager::loadSceneAsync("GamePlay");
    while (!op->isDone() && b.frames < 1000) {
        const auto t0 = Clock::now();
        app.step(1.0f / 60);
        const double ms = msSince(t0);
        b.whole += ms;
        b.longest = std::max(b.longest, ms);
        b.each.push_back(ms);
        ++b.frames;
    }
    const auto t1 = Clock::now();
    app.step(1.0f / 60);
    b.firstFrame = msSince(t1);
    return b;
}

int background(int loads, int mode, int level) {
    const std::string dir = (std::filesystem::temp_directory_path() / "cf-gameplay-load-bg").string();
    engine::Application app(bench::freshRun(bench::benchMatch(mode, level, true), dir, 1, true));
    std::printf("GamePlay background load headless (mode %d level %d), from the main menu, 60 Hz frames:\n", mode, level);
    for (int i = 0; i < loads; ++i) {
        const BackgroundLoad b = backgroundLoad(app);
        if (b.frames >= 1000) {
            std::fprintf(stderr, "gameplay_load: the background load did not finish\n");
            return 1;
        }
        std::printf("  load %d%s: %d frames, whole build %.1f ms, longest frame %.1f ms (%.0f%% of the build); "
                    "the match's first frame %.1f ms\n",
                    i + 1, i == 0 ? " (first in the process)" : "", b.frames, b.whole, b.longest,
                    100 * b.longest / b.whole, b.firstFrame);
        std::printf("    frames (ms):");
        for (double ms : b.each) std::printf(" %.1f", ms);
        std::printf("\n");
    }
    std::filesystem::remove_all(dir);
    return 0;
}

struct WindowedLoad {
    double total = 0;       // the tap's frame through the match's first presented frame
    double tapFrame = 0;    // the tap's frame: the old scene's frame and the new scene built and awake
    double firstFrame = 0;  // the match's first frame: starts, level set-up, arena, render, present
};

// The game as a player starts it: the splash, the main menu (its picker set
// to the level, as a player would), PLAY; then back to the menu and PLAY again.
int windowed(int loads, int mode, int level, int quality, bool preload) {
    bench::useOffscreenDrivers();
    bool loaded = false;
    bench::WindowedGame game(bench::benchMatch(mode, level, false), "cf-gameplay-load-window");
    if (!game.open()) {
        std::fprintf(stderr, "gameplay_load: no GL window\n");
        return 1;
    }
    engine::QualitySettings::setQualityLevel(quality);
    engine::SceneManager::sceneLoaded().subscribe([&](engine::Scene& s) { loaded = loaded || s.name() == "GamePlay"; });
    // The splash, 3 s of game time in 50 ms frames: the match's preload works under it.
    const auto s0 = Clock::now();
    game.app().loadSceneNow(0);
    if (!preload)
        if (engine::GameObject* p = game.app().activeScene().find("Match preload")) engine::destroy(*p);
    int splashFrames = 0;
    double longest = 0;
    for (; splashFrames < 600 && game.sceneName() != "MainMenu"; ++splashFrames) {
        const auto f0 = Clock::now();
        game.frame(0.05f);
        longest = std::max(longest, msSince(f0));
    }
    const double splashMs = msSince(s0);
    if (game.sceneName() != "MainMenu") {
        std::fprintf(stderr, "gameplay_load: no main menu after the splash (in %s)\n", game.sceneName().c_str());
        return 1;
    }
    // The menus between are the player's choices, not the match's load: on to the last one.
    const char* lastMenu = "WeatherSelection";
    std::vector<WindowedLoad> out;
    for (int n = 0; n < loads; ++n) {
        engine::SceneManager::loadScene(lastMenu);
        for (int i = 0; i < 10 && game.sceneName() != lastMenu; ++i) game.frame();
        if (game.sceneName() != lastMenu) {
            std::fprintf(stderr, "gameplay_load: no %s (in %s)\n", lastMenu, game.sceneName().c_str());
            return 1;
        }
        GameConstants::activeMode = mode;
        GameConstants::activeLevel = level;
        for (int i = 0; i < 30; ++i) game.frame();  // the menu shown for half a second
        if (!game.pressForNextFrame("Weather 1")) {
            std::fprintf(stderr, "gameplay_load: the first environment card is not on screen\n");
            return 1;
        }
        loaded = false;
        WindowedLoad w;
        const auto t0 = Clock::now();
        game.frame();
        const auto t1 = Clock::now();
        if (!loaded || game.sceneName() != "GamePlay") {
            std::fprintf(stderr, "gameplay_load: the card did not load GamePlay\n");
            return 1;
        }
        game.frame();
        w.total = msSince(t0);
        w.tapFrame = std::chrono::duration<double, std::milli>(t1 - t0).count();
        w.firstFrame = w.total - w.tapFrame;
        out.push_back(w);
        for (int i = 0; i < 60; ++i) game.frame();  // a second of the match
    }
    std::printf("GamePlay load in a window (mode %d level %d, quality %d%s, %s, LP_NUM_THREADS=%s), tap to first presented frame:\n",
                mode, level, quality, preload ? "" : ", no match preload under the splash", game.glDescription().c_str(),
                std::getenv("LP_NUM_THREADS"));
    std::printf("  start-up: the splash took %.0f ms over %d frames, the longest %.1f ms\n", splashMs,
                splashFrames, longest);
    for (std::size_t i = 0; i < out.size(); ++i)
        std::printf("  load %zu%s: %.1f ms (tap frame with the build %.1f ms, first match frame %.1f ms)\n", i + 1,
                    i == 0 ? " (first in the process)" : "", out[i].total, out[i].tapFrame, out[i].firstFrame);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int loads = 0, mode = 2, level = 5, quality = 2;
    bool window = false, preload = true, onlyBackground = false;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (!std::strcmp(argv[i], "--window")) window = true;
        else if (!std::strcmp(argv[i], "--no-preload")) preload = false;
        else if (!std::strcmp(argv[i], "--background")) onlyBackground = true;
        else if (!std::strcmp(argv[i], "--loads") && value) loads = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--mode") && value) mode = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--level") && value) level = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quality") && value) quality = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: gameplay_load [--window [--quality Q] [--no-preload] | --background] [--loads N] [--mode M --level L]\n");
            return 2;
        }
    }
    if (window) return windowed(loads ? loads : 3, mode, level, quality, preload);
    if (onlyBackground) return background(loads ? loads : 3, mode, level);
    const int rc = headless(loads ? loads : 10, mode, level);
    return rc ? rc : background(loads ? std::min(loads, 3) : 3, mode, level);
}
