#pragma once
// The numbers that make a car: its build, its engine and its arcade assists.
// Units: metres, kilograms, seconds, newtons; speeds in km/h where the name
// says so. Positions are in the car object's frame: x right, y up, z
// forward, origin on the ground under the middle of the car when it stands
// at rest (so a car placed on a start point on the ground stays put).
#include "engine/core/math.hpp"

namespace vehicle {

struct CarTuning {
    // Build.
    float mass = 1000;
    engine::Vec3 chassisSize{1.8f, 0.6f, 3.6f};  // the collision box
    engine::Vec3 chassisCenter{0, 0.6f, 0};
    engine::Vec3 centerOfMass{0, 0.45f, 0};      // below the box's middle: hard to roll
    float wheelRadius = 0.36f;
    float wheelHalfTrack = 0.8f;       // x of the wheels
    float frontAxleZ = 1.25f;
    float rearAxleZ = -1.2f;
    float suspensionTopY = 0.6f;       // y where the springs meet the body
    float suspensionRestLength = 0.3f;
    float suspensionTravel = 0.2f;     // either way from rest
    float suspensionStiffness = 40;    // per unit of mass: N per metre per kg
    float dampingCompression = 2.6f;
    float dampingRelaxation = 3.6f;
    float maxSuspensionForce = 40000;  // per wheel; Bullet's default is too low for this mass
    float grip = 2.2f;                 // wheel friction slip
    float rollInfluence = 0.05f;       // share of side forces that rolls the body

    // Drive.
    float topSpeedKmh = 100;
    float reverseTopSpeedKmh = 40;
    float engineForce = 11000;         // all four wheels together, from standstill
    float brakeForce = 16000;          // all four wheels together
    float coastDeceleration = 1.5f;    // m/s² when rolling without throttle
    float overspeedDeceleration = 4;   // m/s² back down to top speed after a boost
    float maxSteerDegrees = 34;
    float highSpeedSteerDegrees = 12;  // at top speed
    float steerRateDegrees = 240;      // how fast the front wheels turn, per second
    float handbrakeGrip = 0.9f;        // rear wheel friction slip with the handbrake on

    // Assists.
    float downforce = 6;               // N per (m/s)² while on the ground
    float antiRoll = 9000;             // N per metre of left/right compression difference
    float counterSteer = 0.5f;         // share of the slide angle steered against
    float slideYawDamping = 4;         // 1/s, yaw rate removed while sliding without handbrake
    float airPitchRate = 3.5f;         // rad/s reached in the air at full input
    float airYawRate = 2.5f;
    float airControlResponse = 6;      // 1/s
    float uprightDelay = 2;            // s on the roof or side before the car rights itself
    float uprightTimeout = 1.6f;       // s of righting before it is set upright directly

    // Boost and jump.
    float boostTopSpeedKmh = 145;
    float boostAcceleration = 11;      // m/s² of rocket push
    float boostDrainPerSecond = 0.34f; // of a full meter
    float boostRefillPerSecond = 0.1f;
    float boostRefillDelay = 1;        // s after the last use before the meter refills
    float jumpSpeed = 5.5f;            // m/s upward on take-off
    float jumpCooldown = 1;            // s
};

}  // namespace vehicle
