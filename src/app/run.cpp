#include "app/run.hpp"

#include <cstdio>
#include <cstdlib>

#include "content/build_list.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/storage/player_prefs.hpp"

namespace app {
namespace {

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int run(const RunOptions& o) {
    bool headless = o.headless;
    if (!headless && !hasDisplay()) {
        std::printf("No display found (DISPLAY and WAYLAND_DISPLAY are unset): running the headless demo.\n");
        headless = true;
    }
    if (!headless) {
        std::printf("The game window is not built yet: running the headless demo.\n");
        headless = true;
    }

    engine::AppOptions a;
    a.dataDir = o.dataDir;
    a.seed = o.seed;
    a.headless = headless;
    a.buildList = content::buildList();
    engine::Application application(std::move(a));
    engine::Debug::log("data dir: " + application.dataDir());
    engine::PlayerPrefs::store();  // open the saved settings at once: a bad file is reported up front

    engine::SceneManager::sceneLoaded().subscribe([](engine::Scene& s) {
        std::printf("scene %s at %.2f s\n", s.name().c_str(), engine::Time::time());
        std::fflush(stdout);
    });

    if (!o.scene.empty()) {
        if (!engine::SceneManager::buildIndexOf(o.scene)) {
            std::fprintf(stderr, "unknown scene '%s'\n", o.scene.c_str());
            return 2;
        }
        application.loadSceneNow(o.scene);
    } else {
        application.loadSceneNow(0);
    }

    // Headless: fixed frames of 1/60 s, as fast as the machine goes.
    const float dt = 1.0f / 60;
    long frame = 0;
    double elapsed = 0;
    while (!application.quitRequested()) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && elapsed + 1e-9 >= *o.seconds) break;
        application.step(dt);
        ++frame;
        elapsed += dt;
    }
    engine::Application::quit();
    application.step(0);  // lets quit hooks run and the store save
    return 0;
}

}  // namespace app
