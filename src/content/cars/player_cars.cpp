#include "content/cars/player_cars.hpp"

#include <algorithm>

namespace content::cars {
namespace {

using vehicle::CarTuning;

// The scales of the shop's bars.
constexpr float kBarTopSpeedKmh = 150;
constexpr float kBarAcceleration = 20;  // m/s² of engine push from standstill
constexpr float kBarGrip = 3;
constexpr float kBarBoostSpeed = 64;    // m/s a full meter can add (push × seconds it lasts)

// What each car changes of the package's default car (CarTuning's units).
struct PlayerCar {
    const char* name;
    const char* tagline;
    float mass, topSpeedKmh, engineForce, brakeForce, grip;
    float steerRateDegrees, highSpeedSteerDegrees, antiRoll, downforce;
    float suspensionStiffness, dampingRelaxation, jumpSpeed;
    float boostTopSpeedKmh, boostAcceleration, boostDrainPerSecond, boostRefillPerSecond;
};

// 1 is the default car with just enough top speed to reach 100 km/h; every
// step up adds engine, top speed, grip and boost. The rover is heavy, soft
// sprung and jumps high; the racer is light with quick steering that keeps
// more lock at speed; the pickup is the heaviest (hits hardest) and turns in
// slower; the wedge is the best at everything.
constexpr PlayerCar kCars[kPlayerCarCount] = {
    //  mass  top  engine  brake  grip   steer hi-lock antiRoll down  springs relax jump   boost: top  push  drain  refill
    {"Street Coupe", "Easy to drive: a good first car.",
        1000, 105, 11000, 16000, 2.2f,  240,  12,     9000,    6,    40,     3.6f, 5.5f,  145,  11,    0.34f, 0.10f},
    {"Trail Rover", "Soft springs and a high jump: at home on the ramps.",
        1150, 112, 14400, 18000, 2.35f, 240,  12,     9000,    6,    36,     3.4f, 6,     150,  11.5f, 0.31f, 0.11f},
    {"Apex Racer", "Light and sharp: turns in before anyone else.",
        1000, 120, 14000, 16000, 2.5f,  280,  13,     9000,    7,    40,     3.6f, 5.5f,  158,  12.5f, 0.29f, 0.12f},
    {"Thunder Pickup", "Heavy and strong: shoves the ball and everyone else.",
        1300, 127, 20000, 22000, 2.6f,  250,  12,     12000,   7,    40,     3.6f, 5.8f,  166,  13.5f, 0.27f, 0.13f},
    {"Hyper Wedge", "The fastest car there is, with the biggest boost.",
        1100, 136, 18700, 20000, 2.8f,  300,  14,     11000,   8,    40,     3.6f, 6,     175,  15,    0.25f, 0.15f},
};

const PlayerCar& car(int vehicleNumber) { return kCars[std::clamp(vehicleNumber, 1, kPlayerCarCount) - 1]; }

float bar(float value, float top) { return std::clamp(value / top, 0.0f, 1.0f); }

}  // namespace

CarTuning playerCarTuning(int vehicleNumber) {
    const PlayerCar& c = car(vehicleNumber);
    CarTuning t;
    t.mass = c.mass;
    t.topSpeedKmh = c.topSpeedKmh;
    t.engineForce = c.engineForce;
    t.brakeForce = c.brakeForce;
    t.grip = c.grip;
    t.steerRateDegrees = c.steerRateDegrees;
    t.highSpeedSteerDegrees = c.highSpeedSteerDegrees;
    t.antiRoll = c.antiRoll;
    t.downforce = c.downforce;
    t.suspensionStiffness = c.suspensionStiffness;
    t.dampingRelaxation = c.dampingRelaxation;
    t.jumpSpeed = c.jumpSpeed;
    t.boostTopSpeedKmh = c.boostTopSpeedKmh;
    t.boostAcceleration = c.boostAcceleration;
    t.boostDrainPerSecond = c.boostDrainPerSecond;
    t.boostRefillPerSecond = c.boostRefillPerSecond;
    return t;
}

const char* playerCarName(int vehicleNumber) { return car(vehicleNumber).name; }

PlayerCarInfo playerCarInfo(int vehicleNumber) {
    const PlayerCar& c = car(vehicleNumber);
    return {.name = c.name,
            .tagline = c.tagline,
            .model = std::clamp(vehicleNumber, 1, kPlayerCarCount),
            .speed = bar(c.topSpeedKmh, kBarTopSpeedKmh),
            .acceleration = bar(c.engineForce / c.mass, kBarAcceleration),
            .handling = bar(c.grip, kBarGrip),
            .boost = bar(c.boostAcceleration / c.boostDrainPerSecond, kBarBoostSpeed)};
}

art::CarModel playerCarModel(int vehicleNumber) { return art::carModel(playerCarInfo(vehicleNumber).model); }

}  // namespace content::cars
