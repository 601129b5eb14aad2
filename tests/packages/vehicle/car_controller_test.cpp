// The car as the game drives it: speed readout, drive enable, boost, jump,
// steering, reverse, standing still and righting itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;
using vehicle::CarController;

// Frame length for most runs here: the loops of 100 and 150 frames below last 2 s and 3 s.
constexpr float kStep = 0.02f;

// The ground box is 1 high and centred at y = -0.5, which puts its top at y = 0, so a car's y
// reads as its height. It is 2000 on a side to leave room for long runs at top speed.
class CarOnFlatGround : public ::testing::Test {
protected:
    CarOnFlatGround() {
        auto& ground = game.scene().create("Ground", {.parent = nullptr, .position = {0, -0.5f, 0}});
        ground.add<engine::BoxCollider>(Vec3(2000, 1, 2000));
    }

    CarController& spawn(Vec3 at = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        auto& obj = game.scene().create("Car", {.parent = nullptr, .position = at, .rotation = euler});
        return CarController::addTo(obj);
    }
    static engine::RigidBody& body(CarController& c) { return *c.body(); }
    static Vec3 position(CarController& c) { return c.transform().position(); }
    // 1 when upright, 0 on a side or on the nose, -1 on the roof.
    static float upDot(CarController& c) { return glm::dot(c.transform().up(), engine::kUp); }

    // Steps until pred holds or `seconds` of game time pass; returns the game time it took (or -1).
    template <class P>
    float timeUntil(P pred, float seconds) {
        // The loop counter just limits the number of frames; the result comes from the engine's
        // clock. pred is asked after each frame and not before the first, so a condition that
        // already holds still costs one frame, and a hit stays distinct from -1.
        const float start = engine::Time::time();
        for (float t = 0; t < seconds; t += kStep) {
            game.frame(kStep);
            if (pred()) return engine::Time::time() - start;
        }
        return -1;
    }

    test::Game game;
};

TEST_F(CarOnFlatGround, FullThrottleReaches50KmhQuicklyAndReportsBodySpeed) {
    CarController& car = spawn();
    game.advance(0.5f, kStep);  // settle on the springs
    car.input.throttle = 1;
    float worst = 0;
    // The predicate does two jobs: besides looking for 50 km/h it records, on each frame, the
    // largest gap between speed() and the body's velocity. The factor 3.6 turns m/s into km/h, so
    // 50 km/h is about 13.9 m/s.
    const float took = timeUntil(
        [&] {
            worst = std::max(worst, std::fabs(car.speed() - glm::length(body(car).velocity()) * 3.6f));
            return car.speed() >= 50;
        },
        3.0f);
    EXPECT_GT(took, 0) << "did not reach 50 km/h in 3 s";
    EXPECT_LT(took, 3.0f);
    EXPECT_LT(worst, 1e-3f);
    // It keeps going straight and stays on its wheels.
    EXPECT_LT(std::fabs(position(car).x), 0.5f);
    EXPECT_EQ(car.wheelsOnGround(), 4);

    // Top speed without boost is about the tuning's.
    game.advance(8, kStep);
    EXPECT_NEAR(car.speed(), car.tuning.topSpeedKmh, 4);
}

TEST_F(CarOnFlatGround, StandsStillWithoutInput) {
    CarController& car = spawn();
    game.advance(1.5f, kStep);
    const Vec3 p0 = position(car);
    float fastest = 0;
    // Keeps the peak over 2 s instead of the last value, so a bounce halfway through shows up too.
    for (int i = 0; i < 100; ++i) {
        game.frame(kStep);
        fastest = std::max(fastest, car.speed());
    }
    EXPECT_LT(fastest, 0.05f);  // km/h: no creeping, no bouncing
    // Stricter than the speed limit above: creeping at 0.05 km/h would cover nearly 3 cm in these
    // 2 s, and 1 mm is allowed.
    EXPECT_LT(glm::length(position(car) - p0), 1e-3f);
    EXPECT_NEAR(p0.y, 0, 0.05f);  // rests where a car placed on the ground was put
}

TEST_F(CarOnFlatGround, WithoutControlItHoldsStillWhateverTheInput) {
    CarController& car = spawn();
    car.canControl = false;
    // Every input that could move the car or spend boost is set, so the still car, the full meter
    // and the straight wheels all come from canControl.
    car.input = {.throttle = 1, .brake = 0, .steer = 1, .handbrake = false, .boost = true, .jump = true};
    game.advance(0.5f, kStep);
    const Vec3 p0 = position(car);
    game.advance(3, kStep);
    EXPECT_LT(glm::length(position(car) - p0), 0.05f);
    EXPECT_LT(car.speed(), 0.5f);
    EXPECT_FLOAT_EQ(car.boostMeter(), 1);
    EXPECT_FLOAT_EQ(car.steeringDegrees(), 0);

    car.canControl = true;
    // A whole new CarInput, which also clears the steer, boost and jump set above.
    car.input = {.throttle = 1};
    game.advance(1, kStep);
    EXPECT_GT(car.speed(), 15);
}

TEST_F(CarOnFlatGround, BoostRaisesTopSpeedDrainsAndRefillsSlowly) {
    CarController& car = spawn();
    int starts = 0, stops = 0;
    // Counts the events instead of polling boosting(), so an extra switch on or off between two
    // checks would be noticed.
    car.boostChanged().subscribe([&](bool on) { (on ? starts : stops)++; });
    car.input.throttle = 1;
    // Nine seconds at full throttle bring the car to its normal top speed, the baseline for the
    // comparisons below.
    game.advance(9, kStep);
    const float plain = car.speed();

    car.input.boost = true;
    game.advance(1.5f, kStep);
    EXPECT_TRUE(car.boosting());
    EXPECT_LT(car.boostMeter(), 0.6f);
    // The boost input stays on after the meter is empty. The meter must rest at exactly 0, and the
    // single start shows that boost does not flicker back on while the input is held.
    game.advance(2, kStep);  // the meter runs dry
    EXPECT_FALSE(car.boosting());
    EXPECT_FLOAT_EQ(car.boostMeter(), 0);
    EXPECT_GT(car.speed(), plain + 25);
    EXPECT_LE(car.speed(), car.tuning.boostTopSpeedKmh + 2);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);

    car.input.boost = false;
    // The throttle is still at 1, so the drop in speed comes from the end of the boost. Four
    // seconds must give back some of the meter, but less than half.
    game.advance(4, kStep);
    EXPECT_GT(car.boostMeter(), 0.1f);
    EXPECT_LT(car.boostMeter(), 0.5f);
    EXPECT_LT(car.speed(), plain + 5);  // back down to normal top speed
}

// One turn to try; throttle applies from the moment the steering starts, after a run-up common to
// all cases.
struct SteerCase {
    std::string name;
    float steer;
    float throttle;
    float side;  // expected sign of the sideways travel (x)
};

// CarOnFlatGround already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CarSteering : public CarOnFlatGround, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(CarSteering, TurnsToTheSideSteeredWithoutSpinning) {
    const SteerCase& c = GetParam();
    CarController& car = spawn();
    car.input.throttle = 1;
    // Full throttle first in every case, so that LeftCoasting, with throttle 0 afterwards, still
    // has speed to turn with.
    game.advance(1.5f, kStep);
    car.input.steer = c.steer;
    car.input.throttle = c.throttle;
    float maxSlide = 0;
    for (int i = 0; i < 150; ++i) {
        game.frame(kStep);
        maxSlide = std::max(maxSlide, std::fabs(car.velocityAngle));
    }
    // Multiplying by side folds left and right into one check: x = -5 with side -1 gives 5, which
    // passes, while the same x with side 1 fails.
    EXPECT_GT(position(car).x * c.side, 3) << position(car).x;
    EXPECT_GT(upDot(car), 0.95f);
    EXPECT_LT(maxSlide, 25);  // grips: no spin-out
}

INSTANTIATE_TEST_SUITE_P(Turns, CarSteering,
                         ::testing::Values(SteerCase{"Right", 1, 1, 1}, SteerCase{"Left", -1, 1, -1},
                                           SteerCase{"RightSlow", 1, 0.3f, 1}, SteerCase{"LeftCoasting", -1, 0, -1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CarOnFlatGround, BrakesThenReversesWhenStopped) {
    CarController& car = spawn();
    car.input.throttle = 1;
    game.advance(2, kStep);
    car.input = {};
    // The brake stays at 1 to the end of the test: the same input first stops the car and then
    // drives it backwards.
    car.input.brake = 1;
    const float stop = timeUntil([&] { return car.forwardSpeed() < 0.5f; }, 3);
    EXPECT_GT(stop, 0);
    EXPECT_LT(stop, 2.5f);
    game.advance(4, kStep);
    // forwardSpeed() carries a sign, so reversing reads below zero; speed() is a magnitude and is
    // held against the reverse limit.
    EXPECT_LT(car.forwardSpeed(), -5);
    EXPECT_LE(car.speed(), car.tuning.reverseTopSpeedKmh + 2);
}

TEST_F(CarOnFlatGround, JumpsOncePerPress) {
    CarController& car = spawn();
    game.advance(0.5f, kStep);
    car.input.jump = true;
    int takeOffs = 0;
    bool air = false;
    float highest = 0;
    for (int i = 0; i < 150; ++i) {  // held for 3 s
        game.frame(kStep);
        highest = std::max(highest, position(car).y);
        // In the air means that all four wheels are off the ground; one wheel still touching does
        // not count.
        const bool nowAir = car.wheelsOnGround() == 0;
        // Counts the change from ground to air, not the frames in the air. With the input held
        // throughout, a second jump after landing would make this 2.
        if (nowAir && !air) ++takeOffs;
        air = nowAir;
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_EQ(takeOffs, 1);
}

struct FlipCase {
    std::string name;
    Vec3 euler;
};

class CarFlipped : public CarOnFlatGround, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(CarFlipped, IsBackOnItsWheelsWithinFourSeconds) {
    // Starts 1 m up so that the turned body has room to drop onto the ground rather than begin
    // inside it.
    CarController& car = spawn({0, 1.0f, 0}, GetParam().euler);
    game.advance(1.5f, kStep);
    EXPECT_LT(upDot(car), 0.5f) << "rights itself only after lying still a while";
    // Both conditions are needed: a car rolling through upright in mid-air has no wheels down yet.
    // With the 1.5 s already spent, the 2.5 s limit makes four seconds in all.
    const float took = timeUntil([&] { return upDot(car) > 0.95f && car.wheelsOnGround() == 4; }, 2.5f);
    EXPECT_GT(took, 0) << "still lying after 4 s";
    // One more second shows that it stays up and does not tip over again or roll away.
    game.advance(1, kStep);
    EXPECT_GT(upDot(car), 0.95f);
    EXPECT_LT(car.speed(), 1);
}

// Up dots at the start are -1 for the roof and 0 for the other three, all under the 0.5 that still
// counts as lying.
INSTANTIATE_TEST_SUITE_P(Poses, CarFlipped,
                         ::testing::Values(FlipCase{"Roof", {0, 30, 180}}, FlipCase{"LeftSide", {0, 0, 90}},
                                           FlipCase{"RightSide", {0, 120, -90}}, FlipCase{"NoseDown", {90, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CarOnFlatGround, WheelPosesSitUnderTheCornersAndDriveTheVisuals) {
    CarController& car = spawn({5, 0, 5}, {0, 90, 0});
    auto& visual = game.scene().create("Wheel FR mesh");
    // Index 1 is the front right wheel. The order is front left, front right, rear left, rear
    // right, the same as in the expected array below.
    car.wheelVisuals[1] = visual.transform();
    // Frames of 1/60 s instead of kStep, so the poses are also read at a different frame rate.
    game.advance(1, 1.0f / 60);
    const auto& t = car.tuning;
    // Facing +x: the car's right is -z, its nose +x.
    const Vec3 expected[] = {{5 + t.frontAxleZ, t.wheelRadius, 5 + t.wheelHalfTrack},
                             {5 + t.frontAxleZ, t.wheelRadius, 5 - t.wheelHalfTrack},
                             {5 + t.rearAxleZ, t.wheelRadius, 5 + t.wheelHalfTrack},
                             {5 + t.rearAxleZ, t.wheelRadius, 5 - t.wheelHalfTrack}};
    for (int i = 0; i < CarController::kWheelCount; ++i) {
        const vehicle::WheelPose p = car.wheelPose(i);
        EXPECT_TRUE(p.onGround) << i;
        EXPECT_LT(glm::length(p.position - expected[i]), 0.05f) << i;
        // The axle (local x) lies along the car's sideways axis.
        EXPECT_GT(std::fabs(glm::dot(p.rotation * engine::kRight, Vec3(0, 0, 1))), 0.99f) << i;
    }
    EXPECT_LT(glm::length(visual.transform().position() - expected[1]), 0.05f);
}

TEST_F(CarOnFlatGround, AResetVelocityAngleStaysZeroOnceStopped) {
    CarController& car = spawn();
    car.input.throttle = 1;
    game.advance(2, kStep);
    car.input = {.throttle = 1, .brake = 0, .steer = 1, .handbrake = true, .boost = false, .jump = false};
    float slide = 0;
    for (int i = 0; i < 30; ++i) {
        game.frame(kStep);
        slide = std::max(slide, std::fabs(car.velocityAngle));
    }
    // Makes sure there was a real angle to clear; without a slide the zero at the end would prove
    // nothing.
    EXPECT_GT(slide, 10) << "a handbrake turn slides";
    // What a kick-off reset does: stop the body, zero the angle.
    car.input = {};
    body(car).setVelocity({0, 0, 0});
    body(car).setAngularVelocity({0, 0, 0});
    car.velocityAngle = 0;
    // Ten frames in which the controller could write the angle again; on a stopped body it has to
    // leave it at 0.
    game.advance(0.2f, kStep);
    EXPECT_FLOAT_EQ(car.velocityAngle, 0);
}

}  // namespace
