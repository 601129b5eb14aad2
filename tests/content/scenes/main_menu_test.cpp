#include <gtest/gtest.h>

#include "content/build_list.hpp"
#include "engine/core/application.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace {

// The placeholder menu leads into what is playable: each button loads its scene.
TEST(MainMenuScene, ButtonsLoadTheirScenes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sandbox 1 v 1", "Sandbox1v1"}, {"Sandbox 3 v 3", "Sandbox3v3"}, {"Adverts demo", "AdsDemo"}, {"Play", "GamePlay"}};
    for (const auto& [button, scene] : cases) {
        test::Game game({.buildList = content::buildList()});
        game.loadScene("MainMenu");
        game.frame();
        engine::GameObject* b = game.scene().find(button);
        ASSERT_NE(b, nullptr) << button;
        test::tapObject(game, *b);
        game.advance(0.1f);
        EXPECT_EQ(engine::SceneManager::activeScene().name(), scene) << button;
    }
}

}  // namespace
