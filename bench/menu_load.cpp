// How long a menu scene takes to load headless: building it and running its
// first frame (every awake and start), the first time in a process (the
// pictures and car models are made then) and on later visits. Goals: the
// vehicle shop <= 100 ms, every other menu scene <= 50 ms.
//
//   menu_load [--loads N] [--from SCENE] [scene ...]   (default: the level
//   selection, the shop, the environment selection and the side scene)
//
// Pictures shared by every menu (the stadium backdrop, the icons) are made
// by whichever menu comes first in a process. Run one scene per process for
// its cold figure; --from loads the scene a player comes from first (not
// timed), for the figure on the way through the menus.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_game.hpp"
#include "engine/core/scene.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double goalMs(const std::string& scene) { return scene == "CharacterSelection" ? 100 : 50; }

}  // namespace

int main(int argc, char** argv) {
    int loads = 20;
    std::vector<std::string> scenes;
    std::string from;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--loads") && i + 1 < argc) loads = std::max(2, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--from") && i + 1 < argc) from = argv[++i];
        else scenes.push_back(argv[i]);
    }
    if (scenes.empty()) scenes = {"LevelSelection", "CharacterSelection", "WeatherSelection", "VehicleSelection"};

    const std::string dir = (std::filesystem::temp_directory_path() / "cf-menu-load").string();
    int failures = 0;
    for (const std::string& scene : scenes) {
        // A fresh process-wide state per scene, so "first" is that scene's first.
        engine::Application app(bench::freshRun({}, dir, 1, true));
        for (const std::string& name : {scene, from})
            if (!name.empty() && !engine::SceneManager::buildIndexOf(name)) {
                std::fprintf(stderr, "menu_load: no scene '%s'\n", name.c_str());
                return 2;
            }
        if (!from.empty()) {
            app.loadSceneNow(from);
            app.step(1.0f / 60);
        }
        std::vector<double> ms;
        for (int i = 0; i < loads; ++i) {
            const auto t0 = Clock::now();
            app.loadSceneNow(scene);
            app.step(1.0f / 60);
            ms.push_back(msSince(t0));
        }
        std::vector<double> later(ms.begin() + 1, ms.end());
        std::sort(later.begin(), later.end());
        double sum = 0;
        for (double m : later) sum += m;
        const bool ok = ms.front() <= goalMs(scene);
        failures += ok ? 0 : 1;
        std::printf("%-20s%s first %6.1f ms, later %5.1f ms on average (median %.1f, worst %.1f) over %d loads; goal <= %.0f ms: %s\n",
                    scene.c_str(), from.empty() ? "" : (" (from " + from + ")").c_str(), ms.front(), sum / double(later.size()), later[later.size() / 2], later.back(),
                    int(later.size()), goalMs(scene), ok ? "met" : "MISSED");
    }
    std::filesystem::remove_all(dir);
    return failures ? 1 : 0;
}
