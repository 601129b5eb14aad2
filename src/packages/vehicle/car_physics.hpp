#pragma once
// The driving model of one car: a btRaycastVehicle with four wheels on a
// rigid body, plus the arcade layer on top (speed-limited engine, brakes and
// reverse, speed-dependent steering with counter-steer, handbrake, downforce,
// anti-roll bars, air control, righting itself after lying on its roof or
// side, rocket boost, jump). It knows Bullet only; CarController ties it to
// the engine's objects.
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "packages/vehicle/car_input.hpp"
#include "packages/vehicle/car_tuning.hpp"
#include "packages/vehicle/wheel_raycaster.hpp"

namespace vehicle {

class CarPhysics {
public:
    static constexpr int kWheelCount = 4;  // front left, front right, rear left, rear right

    // world and body are borrowed: the body must be in the world and both
    // must outlive this object. centerOfMass is where the body's Bullet
    // transform sits in the car object's frame (the tuning's positions are in
    // that frame). The body never sleeps while it is a car.
    CarPhysics(btDynamicsWorld& world, btRigidBody& body, const CarTuning& tuning,
               const btVector3& centerOfMass = btVector3(0, 0, 0));
    ~CarPhysics();
    CarPhysics(const CarPhysics&) = delete;
    CarPhysics& operator=(const CarPhysics&) = delete;

    // Sets engine, brakes and steering from the input, applies the assists'
    // forces and the wheels' suspension and friction impulses for the next
    // physics step of dt seconds. Call it right before each step: the wheels
    // push before the step integrates, so a car at rest reads 0 m/s (as an
    // action after integration it would read g·dt). Without control the car
    // drives nowhere and holds its brakes.
    void beforeStep(const CarInput& input, bool canControl, float dt);

    // |body velocity| in km/h.
    float speedKmh() const;
    // Velocity along the car's nose, m/s (negative when reversing).
    float forwardSpeed() const;
    // Smoothed slide angle, degrees: between the ground velocity and the
    // car's long axis in the way it rolls (so reversing straight reads 0),
    // positive when the car travels to the right of that axis. The steering
    // assist counter-steers it; setting it (to 0 on a reset) restarts the filter.
    float velocityAngle() const { return velocityAngle_; }
    void setVelocityAngle(float degrees) { velocityAngle_ = degrees; }

    // Boost meter, 0 (empty) .. 1 (full), and whether the rocket fires this step.
    float boostMeter() const { return boostMeter_; }
    void setBoostMeter(float v);
    bool boosting() const { return boosting_; }

    int wheelsOnGround() const;
    bool wheelOnGround(int wheel) const;
    bool uprightRecovering() const { return righting_; }
    float timeOffWheels() const { return flippedTime_; }  // s on roof or side so far

    // The wheel's pose for drawing (centre, steering and spin included).
    btTransform wheelTransform(int wheel);
    float steeringDegrees() const;

    // Forgets motion-dependent state (after the body was placed by hand).
    void resetDynamics();

    btRaycastVehicle& raycastVehicle() { return *vehicle_; }
    const WheelRaycaster& raycaster() const { return *raycaster_; }
    const CarTuning& tuning() const { return tuning_; }
    btRigidBody& body() { return *body_; }

private:
    void drive(const CarInput& in, bool canControl, float dt);
    void steer(const CarInput& in, bool canControl, float dt);
    void boostAndJump(const CarInput& in, bool canControl, float dt);
    void groundAssists(float dt, const CarInput& in);
    void airControl(const CarInput& in, bool canControl, float dt);
    void uprightRecovery(float dt);
    void prepareProbes();
    void updateVelocityAngle(float dt);

    btDynamicsWorld* world_;
    btRigidBody* body_;
    CarTuning tuning_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;

    float steering_ = 0;       // radians, front wheels
    float velocityAngle_ = 0;  // degrees
    float boostMeter_ = 1;
    bool boosting_ = false;
    bool boostLocked_ = false;  // ran dry; waits for some refill
    float sinceBoost_ = 0;
    bool jumpHeld_ = false;
    float jumpCooldown_ = 0;
    float flippedTime_ = 0;
    bool righting_ = false;
    float rightingTime_ = 0;
};

}  // namespace vehicle
