#pragma once
// A drivable car: the script on a car object with a RigidBody (the chassis)
// and its collider. It builds a btRaycastVehicle on the body when the body
// first enters the physics world and, inside every fixed step right before
// Bullet steps, turns `input` into engine force, brakes and steering and
// applies the arcade assists (see CarPhysics).
//
// Whoever drives the car writes `input` (PlayerCarInput from the devices,
// AICarController for the computer, tests directly); the car keeps the last
// value until it is written again.
#include <array>
#include <memory>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/physics/physics_world.hpp"
#include "packages/vehicle/car_input.hpp"
#include "packages/vehicle/car_tuning.hpp"

namespace engine {
class GameObject;
class RigidBody;
class Transform;
}  // namespace engine

namespace vehicle {

class CarPhysics;

// A wheel's place in the world, for drawing: centre in metres, rotation with
// steering and spin (the wheel's axle along its local x).
struct WheelPose {
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
    bool onGround = false;
};

class CarController : public engine::Script {
public:
    static constexpr int kWheelCount = 4;  // front left, front right, rear left, rear right

    CarController();
    CarController(const CarController& o);  // settings and wiring; the copy builds its own vehicle
    ~CarController() override;

    // Adds what a car needs to `car`: a RigidBody (mass and centre of mass
    // from the tuning), a BoxCollider for the chassis and this controller.
    static CarController& addTo(engine::GameObject& car, const CarTuning& tuning = {});

    // ---- wiring and settings
    // Read when the vehicle is built (the body's first step in the world).
    CarTuning tuning;
    // False: the car does not drive, steer, boost or jump, and holds its brakes.
    bool canControl = true;
    // Slide angle between the car's long axis and its ground velocity,
    // degrees (positive: moving to the right of the nose; reversing straight
    // is 0), smoothed; the steering assist counter-steers it. A reset sets it
    // to 0 so no old slide carries over.
    float velocityAngle = 0;
    // The driver's wishes, used by every fixed step.
    CarInput input;
    // Optional wheel meshes: placed on their wheel every lateUpdate. Their
    // objects should not be children of a body-less parent that moves.
    std::array<engine::Ref<engine::Transform>, kWheelCount> wheelVisuals;

    // Raised with true when the rocket starts firing and false when it stops
    // (for the flame and its sound), in lateUpdate.
    engine::Event<bool>& boostChanged() { return boostChanged_; }

    // ---- readouts
    // |body velocity| × 3.6, km/h.
    float speed() const;
    // Velocity along the nose, m/s; negative when reversing.
    float forwardSpeed() const;
    float boostMeter() const;  // 0..1; full at the start
    void setBoostMeter(float value);
    bool boosting() const;
    int wheelsOnGround() const;
    bool uprightRecovering() const;
    WheelPose wheelPose(int wheel) const;
    float steeringDegrees() const;

    engine::RigidBody* body() const;
    // The vehicle; null until the body has been in the world for a step.
    CarPhysics* physics() const { return physics_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    void beforeStep(float dt);
    void dropHook();

    mutable engine::Ref<engine::RigidBody> body_;  // found on first use
    std::unique_ptr<CarPhysics> physics_;
    engine::PhysicsWorld::HookId hook_ = 0;
    engine::Event<bool> boostChanged_;
    bool wasBoosting_ = false;
    float pendingBoostMeter_ = 1;
};

}  // namespace vehicle
