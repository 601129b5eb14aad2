#pragma once
// The real menu scenes from the level selection to the match, headless, with
// the real store and the process-wide state put back to first-use values
// around each test. Buttons are tapped through the real EventSystem.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/build_list.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "game/monetization/ads_game_fixture.hpp"
#include "game/state/game_constants.hpp"
#include "sdks/ads/overlay.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace selection_test {

using GC = GameConstants;

class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() {
        engine::SceneManager::sceneLoaded().subscribe([this](engine::Scene& s) { loaded.push_back(s.name()); });
    }

    // Loads a scene and runs its first frame.
    void open(const std::string& scene) {
        game.loadScene(scene);
        game.frame();
    }
    // Starts the ad SDKs with consent and lets the first loads end, so the
    // medium rectangle can show.
    void startAdverts() {
        KorviAdHandler::initializeSDK(true);
        game.advance(1.2f);
    }

    engine::GameObject& object(const std::string& name) {
        engine::GameObject* g = game.scene().find(name);
        if (!g) throw std::runtime_error("no object " + name + " in " + game.scene().name());
        return *g;
    }
    // An object under the named one by a "a/b" path.
    engine::GameObject& object(const std::string& name, const std::string& path) {
        engine::Transform* t = object(name).transform().find(path);
        if (!t) throw std::runtime_error("no " + path + " under " + name);
        return t->gameObject();
    }
    // Taps the object and lets the tap's frame run.
    void tap(engine::GameObject& obj) {
        ASSERT_TRUE(test::tapObject(game, obj)) << obj.name() << " is not on screen";
        game.frame();
    }
    void tap(const std::string& name) { tap(object(name)); }
    // A notice's close button.
    void close(const std::string& notice) { tap(object(notice, "Card/Close")); }
    std::string message(const std::string& notice) {
        return object(notice, "Card/Message").get<engine::Text>()->text;
    }
    // A key pressed in one frame and released in the next.
    void key(engine::KeyCode k) {
        engine::Input::testing::pressKey(k);
        game.frame();
        engine::Input::testing::releaseKey(k);
        game.frame();
    }
    std::string focus() {
        engine::GameObject* s = engine::EventSystem::current().currentSelectedGameObject();
        return s ? s->name() : "none";
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return object(name).get<engine::Text>()->text; }
    std::string sceneName() { return engine::SceneManager::activeScene().name(); }
    static bool rectangleUp() {
        for (const auto& o : sdk::ads::visibleBanners())
            if (o.kind == sdk::ads::OverlayKind::MediumRectangle) return true;
        return false;
    }
    static bool interstitialUp() { return sdk::ads::fullScreenOverlay().has_value(); }

    static int stored(const std::string& key, int absent = -1) { return engine::PlayerPrefs::getInt(key, absent); }
    static void store(const std::string& key, int value) { engine::PlayerPrefs::setInt(key, value); }

    adsgame::ResetProcessState reset_;  // first in, last out
    test::Game game{{.buildList = content::buildList()}};
    std::vector<std::string> loaded;  // scenes in the order they were built
};

}  // namespace selection_test
