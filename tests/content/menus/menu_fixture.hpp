#pragma once
// The real menu scenes headless, with the real store, and the process-wide
// state (game state, the ad manager and SDKs, the promotion store, the
// vehicle settings) put back to first-use values around each test. Buttons
// are tapped through the real EventSystem.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/build_list.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/text.hpp"
#include "game/monetization/ads_game_fixture.hpp"
#include "game/monetization/cp_manager.hpp"
#include "packages/vehicle/vehicle_settings.hpp"
#include "sdks/ads/overlay.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace menu_test {

using GC = GameConstants;

struct ResetMenuState {
    ResetMenuState() { clear(); }
    ~ResetMenuState() { clear(); }
    static void clear() {
        adsgame::ResetProcessState::clear();
        cpManager::instance = nullptr;
        vehicle::VehicleSettings::reset();
    }
};

inline content::ContentOptions offlineContent() {
    content::ContentOptions o;
    o.promoBaseUrl = "http://127.0.0.1:9/cp";  // nothing listens: the promotion stays hidden
    return o;
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() : game_(std::make_unique<test::Game>(options(dir_.path()))) { listen(); }

    test::Game& game() { return *game_; }
    // A new launch of the game on the same saved settings (a new process:
    // the process-wide state starts again too).
    void relaunch() {
        engine::Application::quit();
        game_->app().step(0);  // quit hooks run, the store saves
        game_.reset();
        ResetMenuState::clear();
        game_ = std::make_unique<test::Game>(options(dir_.path()));
        listen();
    }
    // Scenes in the order they were built, since the test began.
    std::vector<std::string> loaded;

    void open(const std::string& scene) {
        game().loadScene(scene);
        game().frame();
    }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* g = game().scene().find(name);
        if (!g) throw std::runtime_error("no object " + name + " in " + game().scene().name());
        return *g;
    }
    engine::GameObject& object(const std::string& name, const std::string& path) {
        engine::Transform* t = object(name).transform().find(path);
        if (!t) throw std::runtime_error("no " + path + " under " + name);
        return t->gameObject();
    }
    template <class T>
    T& script(const std::string& name) {
        T* s = object(name).get<T>();
        if (!s) throw std::runtime_error("no script on " + name);
        return *s;
    }
    void tap(engine::GameObject& obj) {
        ASSERT_TRUE(test::tapObject(game(), obj)) << obj.name() << " is not on screen";
        game().frame();
    }
    void tap(const std::string& name) { tap(object(name)); }
    void pressBack() {
        engine::Input::testing::pressKey(engine::KeyCode::Escape);
        game().frame();
        engine::Input::testing::releaseKey(engine::KeyCode::Escape);
        game().frame();
    }
    // The daily reward's panel comes up by itself while a prize is due: the
    // player closes it to reach the menu behind.
    void closeDailyReward() {
        game().advance(0.2f);
        if (shown("DailyRewardPanel")) tap(object("DailyRewardPanel", "Card/Close"));
        ASSERT_FALSE(shown("DailyRewardPanel"));
    }
    // The consent accepted and the menu in reach, adverts loaded.
    void acceptConsent() {
        tap(object("PrivacyPanel", "Card/Accept"));
        game().advance(1.2f);  // the adverts' first loads end
        closeDailyReward();
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string sceneName() { return engine::SceneManager::activeScene().name(); }
    static bool rectangleUp() {
        for (const auto& o : sdk::ads::visibleBanners())
            if (o.kind == sdk::ads::OverlayKind::MediumRectangle) return true;
        return false;
    }
    static bool interstitialUp() { return sdk::ads::fullScreenOverlay().has_value(); }
    static int stored(const std::string& key, int absent = -1) { return engine::PlayerPrefs::getInt(key, absent); }

private:
    void listen() {
        engine::SceneManager::sceneLoaded().subscribe([this](engine::Scene& s) { loaded.push_back(s.name()); });
    }
    static test::GameOptions options(std::string dataDir) {
        return {.buildList = content::buildList(offlineContent()), .dataDir = std::move(dataDir)};
    }

    ResetMenuState reset_;  // first in, last out
    test::TempDir dir_;
    std::unique_ptr<test::Game> game_;
};

}  // namespace menu_test
