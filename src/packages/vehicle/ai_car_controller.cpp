/*
 * Translates the scene into the plain views a FootballDriver plans with, and writes its answer to
 * the car's input. Each fixed step first passes changed settings to the driver, then gathers the
 * car, the ball and both goals, and finally asks for a decision. The driver keeps its plan between
 * steps, so settings are changed in place instead of building it again.
 */
#include "packages/vehicle/ai_car_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace vehicle {
namespace {

GoalView goalOf(const engine::Transform& t, float width) {
    GoalView g;
    g.mouth = t.position();
    g.outward = t.forward();
    g.width = width;
    return g;
}

}  // namespace

void AICarController::start() {
    car_ = gameObject().get<CarController>();
    driver_ = FootballDriver(FootballDriver::Settings{role, difficulty, seed, keeping, challenge});
    configured_ = true;
}

void AICarController::fixedUpdate() {
    // The driver and the car reference must exist before the first decision, so they are set up
    // here if start() has not run yet.
    if (!configured_) start();
    // Settings may be changed between steps by the scene.
    if (driver_.settings().role != role) driver_.setRole(role);
    if (driver_.settings().difficulty != difficulty) driver_.setDifficulty(difficulty);
    if (driver_.settings().keeping != keeping || driver_.settings().challenge != challenge)
        driver_.setCraft(keeping, challenge);

    CarController& car = *car_;
    if (!car.canControl) {
        // The car keeps its last input until it is written again, so it is cleared here; the reset
        // drops plans made before the pause.
        driver_.reset();
        car.input = {};
        return;
    }
    const engine::Transform& t = transform();
    const engine::Quat rotation = t.rotation();
    CarView view;
    view.position = t.position();
    view.forward = rotation * engine::kForward;
    // The height of the car's up axis: 1 upright, 0 on its side, -1 on its roof.
    view.upDot = (rotation * engine::kUp).y;
    if (const engine::RigidBody* rb = car.body()) view.velocity = rb->velocity();
    view.wheelsOnGround = car.wheelsOnGround();
    view.boostMeter = car.boostMeter();

    engine::GameObject& b = *ball;
    // The body is looked up again when `ball` points to another object, so the velocity does not
    // come from the old ball.
    if (!ballBody_ || &ballBody_->gameObject() != &b) ballBody_ = b.get<engine::RigidBody>();
    BallView bv;
    bv.position = b.transform().position();
    if (const engine::RigidBody* rb = ballBody_.get()) bv.velocity = rb->velocity();

    car.input = driver_.drive(view, bv, goalOf(*attackGoal, goalWidth), goalOf(*defendGoal, goalWidth), pitch,
                              engine::Time::fixedTime(), engine::Time::fixedDeltaTime());
}

}  // namespace vehicle
