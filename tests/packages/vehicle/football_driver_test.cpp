// The computer driver's decisions, fed by hand: where it goes for a given
// picture of car, ball and goals, and how it gets out of trouble.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include "packages/vehicle/football_driver.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using vehicle::BallView;
using vehicle::CarInput;
using vehicle::CarView;
using vehicle::DriverMode;
using vehicle::DriverRole;
using vehicle::FootballDriver;
using vehicle::GoalView;
using vehicle::PitchView;

// Attacks +z, defends -z, on a 40 x 60 pitch.
const GoalView kAttack{{0, 0, 30}, {0, 0, -1}, 10};
const GoalView kDefend{{0, 0, -30}, {0, 0, 1}, 10};
const PitchView kPitch{{0, 0, 0}, {20, 30}};

CarView carAt(Vec3 p, float yawDegrees, float speed = 0) {
    CarView c;
    c.position = p;
    const float a = yawDegrees * 0.017453292f;
    c.forward = {std::sin(a), 0, std::cos(a)};
    c.velocity = c.forward * speed;
    return c;
}

BallView ballAt(Vec3 p, Vec3 v = {0, 0, 0}) { return {p, v}; }

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}
Vec2 flat(Vec3 v) { return {v.x, v.z}; }

struct PlanCase {
    std::string name;
    DriverRole role;
    CarView car;
    BallView ball;
    std::vector<DriverMode> allowed;
};

class DriverPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(DriverPlans, ChoosesAModeAndAPlaceThatFit) {
    const PlanCase& c = GetParam();
    FootballDriver d({c.role, 1.0f, 7});
    const CarInput in = d.drive(c.car, c.ball, kAttack, kDefend, kPitch, 0, 0.02f);
    ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), d.mode()), c.allowed.end()) << vehicle::toString(d.mode());
    const Vec2 car = flat(c.car.position), ball = flat(c.ball.position), target = flat(d.target());
    switch (d.mode()) {
        case DriverMode::Shoot:
        case DriverMode::Clear:
            // Through the ball, up the pitch, at full drive.
            EXPECT_GT(target.y, ball.y);
            EXPECT_LT(distanceToSegment(ball, car, target), 1.5f);
            EXPECT_GT(in.throttle, 0.9f);
            break;
        case DriverMode::Approach:
            // Towards the side of the ball facing its own goal, not through the ball.
            EXPECT_LT(target.y, ball.y + 1);
            EXPECT_GT(distanceToSegment(ball, car, target), 1.5f);
            break;
        case DriverMode::Circle:
            // Round the ball, never straight through it.
            EXPECT_GT(distanceToSegment(ball, car, target), 2.5f);
            break;
        case DriverMode::Guard:
            // In front of its own goal.
            EXPECT_LT(glm::length(target - flat(kDefend.mouth)), 9.0f);
            break;
        default:
            ADD_FAILURE() << "unexpected mode";
    }
}

using M = DriverMode;
INSTANTIATE_TEST_SUITE_P(
    Situations, DriverPlans,
    ::testing::Values(
        PlanCase{"LinedUpBehindTheBall", DriverRole::Attacker, carAt({0, 0, -10}, 0), ballAt({0, 0.5f, 0}), {M::Shoot}},
        PlanCase{"BesideTheBall", DriverRole::Attacker, carAt({12, 0, -4}, 0), ballAt({0, 0.5f, 0}), {M::Approach, M::Circle}},
        PlanCase{"BallBetweenCarAndOwnGoal", DriverRole::Attacker, carAt({0, 0, 12}, 180), ballAt({0, 0.5f, 0}), {M::Circle}},
        PlanCase{"BallNearOwnGoalCarUpfield", DriverRole::Attacker, carAt({1, 0, -10}, 180), ballAt({0, 0.5f, -22}), {M::Circle}},
        PlanCase{"DefenderBallFarAway", DriverRole::Defender, carAt({0, 0, -5}, 0), ballAt({5, 0.5f, 15}), {M::Guard}},
        PlanCase{"DefenderBallInTheBox", DriverRole::Defender, carAt({0, 0, -27}, 0), ballAt({3, 0.5f, -18}), {M::Clear, M::Approach}},
        PlanCase{"DefenderLinedUp", DriverRole::Defender, carAt({1, 0, -26}, 0), ballAt({1, 0.5f, -18}), {M::Clear}}),
    [](const auto& info) { return info.param.name; });

TEST(FootballDriver, NeverPushesTheBallTowardsItsOwnGoal) {
    // The ball sits in front of the own goal; the car comes at it from up
    // the pitch, heading straight for it at speed. Whatever the angle, it
    // must steer off rather than drive through.
    const BallView ball = ballAt({0, 0.5f, -22});
    for (float x = -6; x <= 6; x += 2) {
        FootballDriver d({DriverRole::Attacker, 1.0f, 3});
        const Vec3 pos{x, 0, -17};
        const Vec3 to = glm::normalize(ball.position * Vec3(1, 0, 1) - pos);
        CarView car = carAt(pos, std::atan2(to.x, to.z) * 57.29578f, 12);
        const CarInput in = d.drive(car, ball, kAttack, kDefend, kPitch, 0, 0.02f);
        EXPECT_NE(d.mode(), DriverMode::Shoot) << x;
        EXPECT_GT(std::fabs(in.steer), 0.3f) << "heads straight on at x = " << x;
    }
}

TEST(FootballDriver, BacksOutWhenBlockedAndThenDrivesOn) {
    FootballDriver d({DriverRole::Attacker, 0.5f, 1});
    const CarView stuck = carAt({0, 0, -10}, 0);  // never moves
    const BallView ball = ballAt({0, 0.5f, 0});
    double t = 0;
    CarInput in;
    for (; t < 1.45; t += 0.02) in = d.drive(stuck, ball, kAttack, kDefend, kPitch, t, 0.02f);
    EXPECT_GT(in.throttle, 0.5f);
    EXPECT_NE(d.mode(), DriverMode::BackOut);
    for (; t < 1.6; t += 0.02) in = d.drive(stuck, ball, kAttack, kDefend, kPitch, t, 0.02f);
    EXPECT_EQ(d.mode(), DriverMode::BackOut);
    EXPECT_EQ(in.brake, 1);  // reverse
    EXPECT_EQ(in.throttle, 0);
    for (; t < 2.8; t += 0.02) in = d.drive(stuck, ball, kAttack, kDefend, kPitch, t, 0.02f);
    EXPECT_NE(d.mode(), DriverMode::BackOut);
    EXPECT_GT(in.throttle, 0.5f);
}

TEST(FootballDriver, LetsAFlippedCarRightItself) {
    FootballDriver d;
    CarView car = carAt({0, 0, -10}, 0);
    car.upDot = -1;
    EXPECT_EQ(d.drive(car, ballAt({0, 0.5f, 0}), kAttack, kDefend, kPitch, 0, 0.02f), CarInput{});
}

TEST(FootballDriver, DifficultyScalesReactionAndSpeed) {
    FootballDriver easy({DriverRole::Attacker, 0.0f, 1}), hard({DriverRole::Attacker, 1.0f, 1});
    EXPECT_GT(easy.reactionTime(), 2 * hard.reactionTime());
    const CarView car = carAt({0, 0, -10}, 0, 5);
    const BallView ball = ballAt({0, 0.5f, 0});
    const CarInput a = easy.drive(car, ball, kAttack, kDefend, kPitch, 0, 0.02f);
    const CarInput b = hard.drive(car, ball, kAttack, kDefend, kPitch, 0, 0.02f);
    EXPECT_LT(a.throttle, b.throttle);
    // The plan is kept for the reaction time: a ball that jumps away is not seen at once.
    FootballDriver slow({DriverRole::Attacker, 0.0f, 1});
    slow.drive(car, ball, kAttack, kDefend, kPitch, 0, 0.02f);
    const Vec3 before = slow.target();
    slow.drive(car, ballAt({15, 0.5f, 10}), kAttack, kDefend, kPitch, 0.1, 0.02f);
    EXPECT_EQ(slow.target(), before);
    slow.drive(car, ballAt({15, 0.5f, 10}), kAttack, kDefend, kPitch, 0.5, 0.02f);
    EXPECT_NE(slow.target(), before);
}

}  // namespace
