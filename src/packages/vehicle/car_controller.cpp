/*
 * Connects a car object to its CarPhysics vehicle. While enabled, a pre-step hook runs
 * beforeStep() in each physics step; it builds the vehicle when the body is ready, then feeds it
 * the input. lateUpdate() carries the results to the scene: the boost event and the wheel meshes.
 * Until the vehicle exists the readouts return resting values, and a boost meter set early waits
 * in pendingBoostMeter_.
 */
#include "packages/vehicle/car_controller.hpp"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "packages/vehicle/car_physics.hpp"

namespace vehicle {
namespace {

engine::Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The engine's quaternion takes w first, so the parts are named one by one.
engine::Quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btVector3 toBt(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// The vehicle, the hook, the cached body and the boost listeners are left at their defaults, since
// they belong to the original car. The current boost level travels as the pending value and
// reaches the copy's own vehicle when that is built.
CarController::CarController(const CarController& o)
    : Script(o),
      tuning(o.tuning),
      canControl(o.canControl),
      velocityAngle(o.velocityAngle),
      input(o.input),
      wheelVisuals(o.wheelVisuals),
      pendingBoostMeter_(o.boostMeter()) {}

CarController::CarController() = default;
// The hook captures `this`, so it must be gone before the object is.
CarController::~CarController() { dropHook(); }

CarController& CarController::addTo(engine::GameObject& car, const CarTuning& tuning) {
    auto& body = car.add<engine::RigidBody>();
    body.setMass(tuning.mass);
    body.setCenterOfMass(tuning.centerOfMass);
    // Righting and air control turn faster than the default spin limit.
    body.setMaxAngularVelocity(12);
    body.setAngularDrag(0.1f);
    car.add<engine::BoxCollider>(tuning.chassisSize, tuning.chassisCenter);
    auto& c = car.add<CarController>();
    c.tuning = tuning;
    return c;
}

engine::RigidBody* CarController::body() const {
    // A controller without an owner has no object to search. An empty result is not final: the
    // next call looks again, so a body added later is found.
    if (!body_ && hasOwner()) body_ = gameObject().get<engine::RigidBody>();
    return body_.get();
}

float CarController::speed() const {
    const engine::RigidBody* b = body();
    return b ? glm::length(b->velocity()) * 3.6f : 0.0f;
}

float CarController::forwardSpeed() const {
    const engine::RigidBody* b = body();
    return b ? glm::dot(b->velocity(), b->rotation() * engine::kForward) : 0.0f;
}

float CarController::boostMeter() const { return physics_ ? physics_->boostMeter() : pendingBoostMeter_; }

void CarController::setBoostMeter(float value) {
    // The clamped value is kept even when no vehicle exists, because beforeStep() hands it to the
    // one it builds.
    pendingBoostMeter_ = std::clamp(value, 0.0f, 1.0f);
    if (physics_) physics_->setBoostMeter(value);
}

bool CarController::boosting() const { return physics_ && physics_->boosting(); }
int CarController::wheelsOnGround() const { return physics_ ? physics_->wheelsOnGround() : 0; }
bool CarController::uprightRecovering() const { return physics_ && physics_->uprightRecovering(); }
float CarController::steeringDegrees() const { return physics_ ? physics_->steeringDegrees() : 0.0f; }

WheelPose CarController::wheelPose(int wheel) const {
    WheelPose pose;
    // A wheel number outside 0..3, or a call before the vehicle is built, gives the default pose:
    // at the origin, unrotated and off the ground.
    if (!physics_ || wheel < 0 || wheel >= kWheelCount) return pose;
    const btTransform xf = physics_->wheelTransform(wheel);
    pose.position = toVec(xf.getOrigin());
    pose.rotation = toQuat(xf.getRotation());
    pose.onGround = physics_->wheelOnGround(wheel);
    return pose;
}

void CarController::onEnable() {
    // One registration at a time: a second hook would run the car twice in a step, and the id of
    // the first would be lost.
    if (hook_) return;
    hook_ = engine::PhysicsWorld::current().addPreStepHook([this](float dt) { beforeStep(dt); });
}

void CarController::onDisable() { dropHook(); }
void CarController::onDestroy() { dropHook(); }

void CarController::dropHook() {
    if (!hook_) return;
    // At shutdown the application or its physics world may already be gone, and then there is
    // nothing to remove from. The id is cleared in either case, so disabling, destroying and
    // destructing can all call this in turn.
    if (engine::Application::exists())
        if (auto* world = engine::Application::current().findSubsystem<engine::PhysicsWorld>())
            world->removeStepHook(hook_);
    hook_ = 0;
}

void CarController::beforeStep(float dt) {
    engine::RigidBody* rb = body();
    // Nothing is built or driven while the body is outside the world or kinematic; the next step
    // tries again.
    if (!rb || !rb->inWorld() || rb->isKinematic()) return;
    btRigidBody* bt = rb->bulletBody();
    if (!physics_) {
        physics_ = std::make_unique<CarPhysics>(engine::PhysicsWorld::current().dynamicsWorld(), *bt, tuning,
                                                toBt(rb->centerOfMass()));
        // Carries over a level set before the vehicle existed, or copied from another car.
        physics_->setBoostMeter(pendingBoostMeter_);
    }
    // Our layer may reset activation when it rebuilds the body; a car never sleeps.
    if (bt->getActivationState() != DISABLE_DEACTIVATION) bt->forceActivationState(DISABLE_DEACTIVATION);
    // The slide angle makes a round trip: the public field goes in first, so a reset to 0 from
    // outside takes effect in this step, and the newly computed value is read back afterwards.
    physics_->setVelocityAngle(velocityAngle);
    physics_->beforeStep(input, canControl, dt);
    velocityAngle = physics_->velocityAngle();
}

void CarController::lateUpdate() {
    if (!physics_) return;
    // Raised here, not inside the physics step, so listeners may change the scene.
    if (physics_->boosting() != wasBoosting_) {
        // The new state is stored before the event is raised, so a listener sees matching values.
        // States are compared once per frame: a boost that starts and ends between two frames
        // raises nothing.
        wasBoosting_ = physics_->boosting();
        boostChanged_.raise(wasBoosting_);
    }
    for (int i = 0; i < kWheelCount; ++i) {
        engine::Transform* t = wheelVisuals[std::size_t(i)].get();
        // Wheels without a mesh are skipped, so a car may have all, some or none wired.
        if (!t) continue;
        const WheelPose p = wheelPose(i);
        t->setPositionAndRotation(p.position, p.rotation);
    }
}

}  // namespace vehicle
