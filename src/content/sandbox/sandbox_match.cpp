/*
 * Runs the cycle from goal to kick-off: a trigger contact credits the opposing side, closes
 * scoring and schedules the reset, and the reset reopens scoring and puts cars and ball back. The
 * waiting_ flag ties the two ends together. Separately, each fixed update compares the ball with
 * the arena box; that path moves the ball alone and leaves score, flag and cars as they are.
 */
#include "content/sandbox/sandbox_match.hpp"

#include <cstdio>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "packages/vehicle/ai_car_controller.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace sandbox {
namespace {

void stopBody(engine::GameObject& obj) {
    if (auto* rb = obj.get<engine::RigidBody>()) {
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
    }
}

}  // namespace

const char* toString(Team team) { return team == Team::Blue ? "blue" : "orange"; }

void SandboxMatch::ballInGoal(Team defender) {
    if (waiting_) return;  // one goal per kick-off
    const Team scorer = opponent(defender);
    // Team doubles as the index: a ball in blue's goal makes orange the scorer, so score_[1] goes
    // up.
    ++score_[std::size_t(scorer)];
    // Set before the events are raised, so listeners already see the new score and
    // waitingForKickoff() true.
    waiting_ = true;
    char line[64];
    std::snprintf(line, sizeof line, "goal %s at %.2f", toString(scorer), engine::Time::timeAsDouble());
    lines_.emplace_back(line);
    goalScored_.raise(scorer);
    // Listeners get a reference into lines_, which a later append may move; copy the text to keep
    // it.
    goalReported_.raise(lines_.back());
    invoke(&SandboxMatch::kickOff, kickoffDelay);
}

void SandboxMatch::kickOff() {
    waiting_ = false;
    for (CarSlot& slot : cars) {
        engine::GameObject* car = slot.car.get();
        if (!car) continue;
        car->transform().setPositionAndRotation(slot.kickoffPosition, engine::fromEuler({0, slot.kickoffYaw, 0}));
        stopBody(*car);
        if (auto* c = car->get<vehicle::CarController>()) {
            c->velocityAngle = 0;
            c->input = {};
        }
        if (auto* ai = car->get<vehicle::AICarController>()) ai->resetDriver();
    }
    engine::GameObject& b = *ball;
    b.transform().setPositionAndRotation(ballKickoff, engine::quatIdentity());
    stopBody(b);
}

void SandboxMatch::fixedUpdate() {
    engine::GameObject* b = ball.get();
    if (!b) return;
    const engine::Vec3 p = b->transform().position();
    // Tolerance on every side: with an upper bound of 20, a ball centre at 20.4 is left alone and
    // one at 20.6 is put back.
    const engine::Vec3 slack(0.5f);
    if (glm::any(glm::lessThan(p, arenaMin - slack)) || glm::any(glm::greaterThan(p, arenaMax + slack))) {
        ++escapes_;
        engine::Debug::logWarning("ball left the arena; put back on the centre spot");
        b->transform().setPositionAndRotation(ballKickoff, engine::quatIdentity());
        stopBody(*b);
    }
}

void GoalTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Item")) return;
    match->ballInGoal(defender);
}

}  // namespace sandbox
