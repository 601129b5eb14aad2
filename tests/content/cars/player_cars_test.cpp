// The player's five cars: each reaches its own top speed on a straight and
// holds a full-lock turn at speed, boosting too, without rolling over; and
// every step from the starter to the best is quicker, faster and boostier.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "content/cars/player_cars.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "support/test_game.hpp"

namespace {

using content::cars::kPlayerCarCount;
using engine::Vec3;
using vehicle::CarController;

constexpr float kStep = 0.02f;

struct DriveResult {
    float topSpeed = 0;     // km/h, held on the straight
    float zeroTo100 = -1;   // s, -1: never
    float drift = 0;        // m sideways over the straight
    float lowestUp = 1;     // the body's up vector against the world's, lowest seen while turning
    bool rightedItself = false;
    float boostedTurnSpeed = 0;  // km/h at the end of the boosted turn
};

// On a flat field: full throttle from standstill until the speed stops
// rising, then full lock at that speed, then full lock with the boost held.
DriveResult drive(int vehicleNumber) {
    test::Game game;
    auto& ground = game.scene().create("Ground", {.parent = nullptr, .position = {0, -0.5f, 0}});
    ground.add<engine::BoxCollider>(Vec3(4000, 1, 4000));
    auto& obj = game.scene().create("Car", {.parent = nullptr});
    CarController& car = CarController::addTo(obj, content::cars::playerCarTuning(vehicleNumber));
    game.advance(0.5f, kStep);  // settle on the springs

    DriveResult r;
    car.input.throttle = 1;
    float t = 0, steadyFor = 0, last = 0;
    while (t < 30 && steadyFor < 1.5f) {
        game.frame(kStep);
        t += kStep;
        if (r.zeroTo100 < 0 && car.speed() >= 100) r.zeroTo100 = t;
        steadyFor = std::abs(car.speed() - last) < 0.02f ? steadyFor + kStep : 0;
        last = car.speed();
        r.drift = std::max(r.drift, std::abs(obj.transform().position().x));
    }
    r.topSpeed = car.speed();

    auto turn = [&](float seconds) {
        for (float s = 0; s < seconds; s += kStep) {
            game.frame(kStep);
            r.lowestUp = std::min(r.lowestUp, glm::dot(obj.transform().up(), engine::kUp));
            r.rightedItself |= car.uprightRecovering();
        }
    };
    car.input.steer = 1;
    turn(6);
    car.input.boost = true;
    turn(3);
    r.boostedTurnSpeed = car.speed();
    return r;
}

TEST(PlayerCars, EachReachesItsTopSpeedAndTurnsAtFullLockWithoutRolling) {
    std::array<DriveResult, kPlayerCarCount> runs;
    for (int v = 1; v <= kPlayerCarCount; ++v) {
        SCOPED_TRACE(content::cars::playerCarName(v));
        const DriveResult r = drive(v);
        runs[std::size_t(v - 1)] = r;
        const float top = content::cars::playerCarTuning(v).topSpeedKmh;
        EXPECT_NEAR(r.topSpeed, top, top * 0.03f);
        EXPECT_GT(r.zeroTo100, 0) << "never reached 100 km/h";
        EXPECT_LT(r.drift, 0.5f) << "pulls to one side";
        EXPECT_GT(r.lowestUp, 0.8f) << "leans over in the turn";
        EXPECT_FALSE(r.rightedItself) << "rolled over in the turn";
        EXPECT_GT(r.boostedTurnSpeed, 20) << "spun out instead of turning";
    }
    for (int v = 2; v <= kPlayerCarCount; ++v) {
        const DriveResult &prev = runs[std::size_t(v - 2)], &cur = runs[std::size_t(v - 1)];
        EXPECT_GT(cur.topSpeed, prev.topSpeed + 3) << v;
        EXPECT_LT(cur.zeroTo100, prev.zeroTo100) << v;
    }
}

TEST(PlayerCars, NamedModelledAndRatedFromTheStarterUpToTheBest) {
    std::set<std::string> names;
    for (int v = 1; v <= kPlayerCarCount; ++v) {
        const content::cars::PlayerCarInfo info = content::cars::playerCarInfo(v);
        names.insert(info.name);
        EXPECT_STREQ(info.name, content::cars::playerCarName(v));
        EXPECT_EQ(content::cars::playerCarModel(v).vehicle, v) << "vehicle n wears model n";
        for (float bar : {info.speed, info.acceleration, info.handling, info.boost}) {
            EXPECT_GT(bar, 0) << info.name;
            EXPECT_LE(bar, 1) << info.name;
        }
        if (v == 1) continue;
        const content::cars::PlayerCarInfo prev = content::cars::playerCarInfo(v - 1);
        EXPECT_GT(info.speed, prev.speed) << info.name;
        EXPECT_GT(info.acceleration, prev.acceleration) << info.name;
        EXPECT_GT(info.handling, prev.handling) << info.name;
        EXPECT_GT(info.boost, prev.boost) << info.name;
        const vehicle::CarTuning a = content::cars::playerCarTuning(v - 1), b = content::cars::playerCarTuning(v);
        EXPECT_GT(b.boostTopSpeedKmh, a.boostTopSpeedKmh) << info.name;
    }
    EXPECT_EQ(names.size(), std::size_t(kPlayerCarCount));
    // Out of range, the nearest car.
    EXPECT_STREQ(content::cars::playerCarName(0), content::cars::playerCarName(1));
    EXPECT_STREQ(content::cars::playerCarName(9), content::cars::playerCarName(kPlayerCarCount));
}

}  // namespace
