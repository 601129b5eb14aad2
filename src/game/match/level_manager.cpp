/*
 * Prepares one match from the choices held in GameConstants. start() picks the arena and car first
 * and the level second, an order loadLevel() needs because it moves gpm->player, which
 * playerSelection() has just replaced. A choice that has no arena, car or slot is logged and
 * passed over, while an array too short for a valid choice throws MissingReference. Play is
 * released separately through counting(), which start() does not call.
 */
#include "game/match/level_manager.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/match_rules.hpp"
#include "game/match/timer.hpp"
#include "game/match/wiring.hpp"
#include "game/state/game_constants.hpp"
#include "packages/vehicle/car_camera.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace match {

using GC = GameConstants;

namespace {

void place(engine::GameObject& obj, const engine::GameObject& on) {
    obj.transform().setPositionAndRotation(on.transform().position(), on.transform().rotation());
}

// Throws with the array's name and the index, so a scene wired with too few entries fails with a
// message that tells which list to extend instead of reading past its end.
engine::GameObject& element(const LevelManager::Objects& array, int index, const char* name) {
    if (index < 0 || std::size_t(index) >= array.size())
        throw engine::MissingReference(std::string(name) + "[" + std::to_string(index) + "] is beyond the array");
    return *array[std::size_t(index)];
}

}  // namespace

void LevelManager::start() {
    // Must come before the two calls below, since both read the shared choices and not this
    // script's own fields.
    if (testMode) {
        GC::activeLevel = level;
        GC::activeCharacter = character;
        GC::activeMode = mode;
        GC::activeEnv = Env;
    }
    playerSelection();
    loadLevel();
}

void LevelManager::playerSelection() {
    const int env = GC::activeEnv;
    if (env < 1 || std::size_t(env) > Envs.size())
        engine::Debug::logWarning("arena " + std::to_string(env) + " does not exist: no arena is shown");
    else
        Envs[std::size_t(env - 1)]->setActive(true);

    const int n = GC::activeCharacter;
    // The upper bound is a fixed 5, not players.size(), so a sixth vehicle needs a change here as
    // well as longer `players` and `targets`. The early return also leaves the camera's and the
    // balls' targets as they were.
    if (n < 1 || n > 5) {
        engine::Debug::logWarning("vehicle " + std::to_string(n) + " does not exist: the scene's car is kept");
        return;
    }
    engine::GameObject& car = element(players, n - 1, "players");
    gpm->player = car;
    car.setActive(true);
    gpm->mainCam->get<vehicle::CarCamera>()->target = car;
    for (const auto& ball : balls) ball->get<BallScript>()->target = element(targets, n - 1, "targets");
}

void LevelManager::loadLevel() {
    const std::optional<int> slot = levelSlot(GC::activeMode, GC::activeLevel);
    if (!slot) {
        engine::Debug::logWarning("mode " + std::to_string(GC::activeMode) + " level " +
                                  std::to_string(GC::activeLevel) + " is not a level: nothing is set up");
        return;
    }
    // One slot serves all three arrays, so they must be filled in the same order: quick level 3
    // uses entry 12 of `levels`, `startingPoints` and `startingBalls`.
    const int s = *slot;
    const int lvl = GC::activeLevel;
    element(levels, s, "levels").setActive(true);
    if (GC::activeMode == kPenalty) {
        for (const auto& ball : balls) {
            if (const std::optional<int> f = penaltyStrikeForce(lvl)) ball->get<BallScript>()->force = *f;
            place(*ball, element(startingBalls, s, "startingBalls"));
        }
        if (lvl <= 9) GC::isPlentyModeAcitvate = true;
        // Penalty levels 1 to 3 go on without the objective box. From level 4 the box opens, but
        // unlike the other modes this branch touches neither the clock object nor the time scale.
        if (lvl >= 4) {
            gpm->mainCanvas->setActive(false);
            ownerOf(gpm->dialogScript, "dialogScript").setActive(true);
        }
        place(*gpm->player, element(startingPoints, s, "startingPoints"));
        return;
    }
    for (const auto& ball : balls) place(*ball, element(startingBalls, s, "startingBalls"));
    ownerOf(gpm->time, "time").setActive(true);
    gpm->mainCanvas->setActive(false);
    ownerOf(gpm->dialogScript, "dialogScript").setActive(true);
    // The clock object is already active at this point, so game time is stopped to keep the period
    // from running down behind the box.
    engine::Time::setTimeScale(0);
    place(*gpm->player, element(startingPoints, s, "startingPoints"));
}

void LevelManager::counting() {
    gpm->mainCanvas->setActive(true);
    gpm->player->get<vehicle::CarController>()->canControl = true;
    // The controller is looked up on the children of each entry, not on the entry itself; children
    // without one are skipped.
    for (const auto& enemy : enemies)
        for (engine::Transform* child : enemy->transform().children())
            if (auto* car = child->gameObject().get<vehicle::CarController>()) car->canControl = true;
}

}  // namespace match
