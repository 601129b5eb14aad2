/*
 * Taps the main menu's buttons by object name and checks which scene becomes active and what the
 * global game constants hold. The picker test resets those constants first, because its expected
 * values count from the initial ones, and again at the end so that its choices do not reach other
 * tests.
 */
#include <gtest/gtest.h>

#include "content/build_list.hpp"
#include "engine/core/application.hpp"
#include "engine/ui/text.hpp"
#include "game/state/game_constants.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace {

// The placeholder menu leads into the match and the advert demo.
TEST(MainMenuScene, ButtonsLoadTheirScenes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Adverts demo", "AdsDemo"}, {"Play", "GamePlay"}};
    for (const auto& [button, scene] : cases) {
        // Each button needs a new game, since the tap before it has left the menu.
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

// The match picker sets the game state that the match's set-up reads.
TEST(MainMenuScene, PickerChoosesTheMatchThatPlayStarts) {
    GameConstants::resetToInitialValues();
    test::Game game({.buildList = content::buildList()});
    game.loadScene("MainMenu");
    game.frame();
    // Two Mode presses lead to mode 3, shown as Tournament. Level goes up twice and down once,
    // ending at 2.
    for (const char* press : {"Mode +", "Mode +", "Level +", "Level +", "Level -", "Arena -", "Car +"}) {
        engine::GameObject* b = game.scene().find(press);
        ASSERT_NE(b, nullptr) << press;
        test::tapObject(game, *b);
        game.frame();
    }
    EXPECT_EQ(game.scene().find("Mode")->get<engine::Text>()->text, "Mode: Tournament");
    test::tapObject(game, *game.scene().find("Play"));
    game.advance(0.1f);
    EXPECT_EQ(engine::SceneManager::activeScene().name(), "GamePlay");
    EXPECT_EQ(GameConstants::activeMode, 3);
    EXPECT_EQ(GameConstants::activeLevel, 2);
    EXPECT_EQ(GameConstants::activeEnv, 3);  // wraps round from the first
    EXPECT_EQ(GameConstants::activeCharacter, 2);
    GameConstants::resetToInitialValues();
}

}  // namespace
