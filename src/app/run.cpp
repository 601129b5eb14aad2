#include "app/run.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "content/build_list.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/autoplay/menu_bot.hpp"
#include "game/state/game_constants.hpp"
#include "game/state/ram_status.hpp"
#include "sdks/ads/ads_config.hpp"
#include "sdks/analytics/analytics_sdk.hpp"

namespace app {
namespace {

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* v = std::getenv("SDL_VIDEODRIVER");  // offscreen rendering needs no display
    return (x && *x) || (w && *w) || (v && *v);
}

// The stop conditions of the command line.
struct Limits {
    const RunOptions& o;
    long frame = 0;
    double elapsed = 0;
    bool reached() const {
        return (o.frames && frame >= *o.frames) || (o.seconds && elapsed + 1e-9 >= *o.seconds);
    }
};

}  // namespace

int run(const RunOptions& o) {
    bool headless = o.headless;
    if (!headless && !hasDisplay()) {
        std::printf("No display found (DISPLAY and WAYLAND_DISPLAY are unset): running the headless demo.\n");
        std::fflush(stdout);
        headless = true;
    }
    if (!o.adsConfig.empty()) {
        try {
            sdk::ads::loadAdsConfigFile(o.adsConfig);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }
    if (!o.analyticsUrl.empty()) sdk::analytics::AnalyticsSdk::setCollectorUrl(o.analyticsUrl);

    content::ContentOptions contentOptions;
    contentOptions.autoplay = headless;
    if (!o.promoBase.empty()) contentOptions.promoBaseUrl = o.promoBase;
    std::string startScene = o.scene;
    // Headless with nothing asked for, or --autopilot from the first scene:
    // the menu bot walks the game from the splash through the menus into a
    // penalty task, a quick match and a tournament match, and back.
    const bool fromMenus = o.sandbox.empty() && !o.match();
    const bool demo = fromMenus && ((headless && o.scene.empty()) || o.autopilot);
    auto& g = contentOptions.gamePlay;
    g.report = true;
    if (o.seed) g.seed = *o.seed;
    if (o.match()) {
        startScene = "GamePlay";
        g.testMode = true;
        g.mode = o.mode.value_or(1);
        g.level = o.level.value_or(1);
        g.env = o.arena.value_or(1);
        g.vehicle = o.vehicle.value_or(1);
        g.autopilot = o.autopilot || headless;
    } else if (fromMenus) {
        // A match reached through the menus: the autopilot drives when asked
        // (or nobody can), and the menu bot, not the match's, leaves it.
        g.autopilot = o.autopilot || headless;
        g.botPlaysOn = false;
    }
    if (!o.sandbox.empty()) {
        startScene = "Sandbox";
        contentOptions.sandbox.format = o.sandbox;
        // Headless, nobody is at the keys: the computer drives the player's car.
        contentOptions.sandbox.autopilot = o.autopilot || headless;
        contentOptions.sandbox.report = true;
        if (o.seed) contentOptions.sandbox.seed = *o.seed;
    }

    engine::AppOptions a;
    a.dataDir = o.dataDir;
    a.seed = o.seed;
    a.headless = headless;
    a.buildList = content::buildList(contentOptions);
    engine::Application application(std::move(a));
    engine::Debug::log("data dir: " + application.dataDir());
    engine::PlayerPrefs::store();  // open the saved settings at once: a bad file is reported up front
    // From the first frame (a match or sandbox started here has no splash) and over the splash's profile.
    RamStatus::setCommandLineLevel(o.quality);
    if (o.quality) engine::QualitySettings::setQualityLevel(*o.quality, true);

    engine::InputSystem::current();
    bool windowed = false;
    if (!headless) {
        engine::WindowOptions w;
        w.fullscreen = o.fullscreen;
        windowed = engine::Renderer::current().openWindow(w);
        if (!windowed) std::printf("No window could be opened: running the headless demo.\n");
        application.subsystem<engine::AudioSystem>();
    }

    engine::SceneManager::sceneLoaded().subscribe([](engine::Scene& s) {
        std::printf("scene %s at %.2f s\n", s.name().c_str(), engine::Time::time());
        std::fflush(stdout);
    });

    if (!startScene.empty()) {
        if (!engine::SceneManager::buildIndexOf(startScene)) {
            std::fprintf(stderr, "unknown scene '%s'\n", startScene.c_str());
            return 2;
        }
        application.loadSceneNow(startScene);
    } else {
        application.loadSceneNow(0);
    }

    engine::Ref<autoplay::MenuBot> menuBot;
    if (demo) {
        auto& bot = engine::SceneManager::activeScene().create("Menu bot").add<autoplay::MenuBot>();
        bot.routes = {{.mode = 1}, {.mode = 2}, {.mode = 3}};
        bot.report = [](const std::string& line) {
            std::printf("  bot: %s\n", line.c_str());
            std::fflush(stdout);
        };
        menuBot = bot;
    }

    // The headless demo ends by itself unless told how long to run.
    RunOptions bounded = o;
    if (headless && !o.seconds && !o.frames) bounded.seconds = demo ? 1800.0 : 20.0;
    Limits limits{bounded};
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!application.quitRequested() && !limits.reached()) {
        float dt = 1.0f / 60;  // headless and screenshots: fixed frames, as fast as the machine goes
        if (windowed && o.screenshot.empty()) {
            const auto now = Clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        if (windowed && !o.screenshot.empty() && o.frames && limits.frame + 1 == *o.frames)
            engine::Renderer::current().requestScreenshot(o.screenshot);
        application.step(dt);
        ++limits.frame;
        limits.elapsed += dt;
        if (headless && menuBot && menuBot->finished()) break;
    }
    if (!o.screenshot.empty()) {
        if (!windowed) std::fprintf(stderr, "no screenshot: no window\n");
        else if (!engine::Renderer::current().lastScreenshot()) engine::Renderer::current().saveScreenshot(o.screenshot);
    }
    engine::Application::quit();
    application.step(0);  // lets quit hooks run and the store save
    return 0;
}

}  // namespace app
