#pragma once
// A hand-built combat scene: the match flow manager's object stays inactive
// (only its wiring is read), a player box and builders for the pieces the
// weapons and soldiers act on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/slider.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/state/game_constants.hpp"
#include "game/state/game_tags.hpp"
#include "support/test_game.hpp"

namespace combat_test {

using engine::GameObject;
using engine::Vec3;

class Combat {
public:
    Combat() {
        GameConstants::resetToInitialValues();
        gpm.mainCanvas = mainCanvas;
        gpm.player = player;
        player.add<engine::BoxCollider>(Vec3(1));
        player.add<engine::RigidBody>().setIsKinematic(true);
    }
    ~Combat() {
        engine::Time::setTimeScale(1);
        GameConstants::resetToInitialValues();
    }

    engine::Scene& scene() { return game.scene(); }

    // A box that tests move by hand (kinematic, so it takes part in triggers).
    GameObject& mover(const std::string& name, const std::string& tag, Vec3 at) {
        GameObject& g = scene().create(name, {.position = at, .tag = tag});
        g.add<engine::BoxCollider>(Vec3(1));
        g.add<engine::RigidBody>().setIsKinematic(true);
        return g;
    }
    // A health bar from 0 to 100 on its own object.
    engine::Slider& bar(const std::string& name, float value) {
        auto& s = scene().create(name).add<engine::Slider>();
        s.maxValue = 100;
        s.setValue(value);
        return s;
    }
    std::size_t warnings() const {
        std::size_t n = 0;
        for (const auto& l : engine::Debug::captured()) n += l.level == engine::LogLevel::Warning;
        return n;
    }
    std::size_t linesStartingWith(const std::string& prefix) const {
        std::size_t n = 0;
        for (const std::string& l : game.infoLines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    test::Game game;
    GameObject& managers = scene().create("Managers", {.active = false});
    match::GamePlayManager& gpm = managers.add<match::GamePlayManager>();
    GameObject& mainCanvas = scene().create("Main canvas", {.active = false});
    GameObject& player = scene().create("Player car", {.position = {0, 0, -30}, .tag = "Player"});
};

}  // namespace combat_test
