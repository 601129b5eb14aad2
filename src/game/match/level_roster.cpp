/*
 * Passes a level's skill settings to its computer cars when the level's root is enabled.
 * onEnable() first activates the objects from outside the root, then runs applySkill() over both
 * car lists with the skill of their side; empty references are skipped.
 */
#include "game/match/level_roster.hpp"

#include "engine/core/game_object.hpp"
#include "packages/vehicle/ai_car_controller.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace match {

void applySkill(engine::GameObject& car, const DriverSkill& skill) {
    if (auto* ai = car.get<vehicle::AICarController>()) {
        ai->difficulty = skill.difficulty;
        ai->keeping = skill.keeping;
        ai->challenge = skill.challenge;
    }
    // One level is set up per scene load, so the car's built tuning is scaled once.
    if (auto* controller = car.get<vehicle::CarController>()) {
        vehicle::CarTuning& t = controller->tuning;
        // These factors multiply what the car already has, so a repeated call compounds: 0.8
        // applied twice leaves 0.64 of the speed.
        t.topSpeedKmh *= skill.speedScale;
        t.engineForce *= skill.speedScale;
        t.boostTopSpeedKmh *= skill.speedScale;
        t.boostAcceleration *= skill.boostScale;
    }
}

void LevelRoster::onEnable() {
    for (const auto& obj : bringIn)
        if (engine::GameObject* g = obj.get()) g->setActive(true);
    for (const auto& car : opponents)
        if (engine::GameObject* g = car.get()) applySkill(*g, opponentSkill);
    for (const auto& car : teamMates)
        if (engine::GameObject* g = car.get()) applySkill(*g, teamMateSkill);
}

}  // namespace match
