#include "app/run.hpp"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "content/build_list.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/state/game_constants.hpp"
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

// The headless demo's matches, one after another: each runs to its result,
// which shows for two seconds before the next is loaded.
class DemoPlaylist {
public:
    // False once the last match has shown its result.
    bool advance() {
        if (!GameConstants::isLevelComplete && !GameConstants::isDead) return true;
        shownFor_ += engine::Time::unscaledDeltaTime();
        if (shownFor_ < 2) return true;
        shownFor_ = 0;
        if (++next_ >= kMatches.size()) return false;
        GameConstants::activeMode = kMatches[next_].first;
        GameConstants::activeLevel = kMatches[next_].second;
        GameConstants::isLevelComplete = GameConstants::isDead = false;
        engine::SceneManager::loadScene("GamePlay");
        return true;
    }

private:
    static constexpr std::array<std::pair<int, int>, 3> kMatches{{{1, 1}, {2, 1}, {3, 1}}};
    std::size_t next_ = 0;
    float shownFor_ = 0;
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
    // Headless with nothing asked for: the demo plays a penalty task, a quick
    // match and a tournament match with its half-time.
    const bool demo = headless && o.scene.empty() && o.sandbox.empty() && !o.match();
    if (o.match() || demo) {
        startScene = "GamePlay";
        auto& g = contentOptions.gamePlay;
        g.testMode = o.match();
        g.mode = o.mode.value_or(1);
        g.level = o.level.value_or(1);
        g.env = o.arena.value_or(1);
        g.vehicle = o.vehicle.value_or(1);
        g.autopilot = o.autopilot || headless;
        g.botPlaysOn = !demo;
        g.report = true;
        if (o.seed) g.seed = *o.seed;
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

    // The headless demo ends by itself unless told how long to run.
    RunOptions bounded = o;
    if (headless && !o.seconds && !o.frames) bounded.seconds = demo ? 900.0 : 20.0;
    DemoPlaylist playlist;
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
        if (demo && !playlist.advance()) break;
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
