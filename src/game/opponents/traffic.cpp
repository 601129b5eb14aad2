/*
 * Stops and restarts a traffic car from trigger events. An entering player or traffic car pauses
 * the path mover and switches off the constant movers; an exit schedules resumeMove, which undoes
 * both after the delay. Both steps act only while this object itself carries the traffic tag.
 */
#include "game/opponents/traffic.hpp"

#include "engine/physics/collider.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/state/game_tags.hpp"
#include "packages/motion/constant_move_rotate.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace opponents {
namespace {

constexpr const char* kTrafficTag = "trafficCars";
constexpr float kResumeDelay = 6;

}  // namespace

void Traffic::onTriggerEnter(engine::Collider& other) {
    if (!gameObject().compareTag(kTrafficTag)) return;
    engine::GameObject& entering = other.gameObject();
    if (!entering.compareTag("Player") && !entering.compareTag(kTrafficTag)) return;
    // The path mover is optional: a car without one still records otherObj and stops its constant
    // movers.
    if (auto* mover = gameObject().get<pathfollow::SplineMove>()) mover->pause(0);
    otherObj = entering;
    setConstantMovers(false);
}

void Traffic::onTriggerExit(engine::Collider&) { invoke(&Traffic::resumeMove, kResumeDelay); }

void Traffic::resumeMove() {
    if (!gameObject().compareTag(kTrafficTag)) return;
    if (auto* mover = gameObject().get<pathfollow::SplineMove>()) mover->resume();
    setConstantMovers(true);
}

void Traffic::setConstantMovers(bool on) {
    for (auto* m : gameObject().getAllInChildren<motion::ConstantMoveRotate>(true)) m->setEnabled(on);
}

}  // namespace opponents
