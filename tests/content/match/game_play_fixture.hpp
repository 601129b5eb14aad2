#pragma once
// The real "GamePlay" scene, headless, with the process-wide state put back
// to first-use values around each test. Levels are chosen through the game
// state, as the menus choose them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/build_list.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/destination_point.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/timer.hpp"
#include "game/monetization/ads_game_fixture.hpp"
#include "packages/vehicle/vehicle_settings.hpp"
#include "sdks/ads/ads_config.hpp"
#include "support/test_game.hpp"

namespace gameplay_test {

class GamePlayTest : public ::testing::Test {
protected:
    ~GamePlayTest() override { vehicle::VehicleSettings::reset(); }

    // Loads the match for mode and level and runs its first frame.
    void play(int mode, int level, const std::string& adsConfig = "{}") {
        GameConstants::activeMode = mode;
        GameConstants::activeLevel = level;
        sdk::ads::setAdsConfig(sdk::ads::parseAdsConfig(adsConfig));
        if (!game) game = std::make_unique<test::Game>(test::GameOptions{.buildList = content::buildList()});
        game->loadScene("GamePlay");
        game->frame();
    }
    // The same match again, as its buttons reload it.
    void reload() {
        game->advance(0.05f);
        ASSERT_EQ(engine::SceneManager::activeScene().name(), "GamePlay");
        game->frame();
    }

    match::GamePlayManager& gpm() { return *engine::findObjectOfType<match::GamePlayManager>(); }
    match::LevelManager& lm() { return *gpm().lm; }
    match::BallScript& ball() { return *lm().balls.front()->get<match::BallScript>(); }
    engine::GameObject& box() { return gpm().dialogScript->gameObject(); }
    bool shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); }

    // Dismisses the objective box (if up) and lets the kick-off countdown run out.
    void kickOff() {
        if (box().activeSelf()) gpm().dialogScript->hideObjBox();
        game->advance(4);
    }
    // Puts the ball, at rest, in the middle of the goal volume with `tag`.
    void scoreInto(const char* tag) {
        engine::GameObject* goal = engine::findWithTag(tag);
        ASSERT_NE(goal, nullptr) << tag;
        engine::GameObject& b = *lm().balls.front();
        b.transform().setPosition(goal->transform().position());
        b.get<engine::RigidBody>()->setVelocity({0, 0, 0});
        game->advance(0.1f);
    }
    int coins() { return engine::PlayerPrefs::getInt(GameConstants::currency, 0); }

    adsgame::ResetProcessState reset_;  // first in, last out
    std::unique_ptr<test::Game> game;
};

}  // namespace gameplay_test
