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
    CarView car = carAt({0, 0, -10}, 0);  // blocked: it moves only when it reverses
    const BallView ball = ballAt({0, 0.5f, 0});
    double t = 0;
    CarInput in;
    for (; t < 1.45; t += 0.02) in = d.drive(car, ball, kAttack, kDefend, kPitch, t, 0.02f);
    EXPECT_GT(in.throttle, 0.5f);
    EXPECT_NE(d.mode(), DriverMode::BackOut);
    for (; t < 1.6; t += 0.02) in = d.drive(car, ball, kAttack, kDefend, kPitch, t, 0.02f);
    EXPECT_EQ(d.mode(), DriverMode::BackOut);
    EXPECT_EQ(in.brake, 1);  // reverse
    EXPECT_EQ(in.throttle, 0);
    for (; t < 2.8; t += 0.02) {
        in = d.drive(car, ball, kAttack, kDefend, kPitch, t, 0.02f);
        if (in.brake > 0.5f) car.position.z -= 0.04f;
    }
    EXPECT_NE(d.mode(), DriverMode::BackOut);
    EXPECT_GT(in.throttle, 0.5f);
}

// Wedged so that backing out gets nowhere either (a post at the nose, the
// side net along the tail): it gives up on each way after half a back-out,
// tries again within a second and each time another way.
TEST(FootballDriver, WedgedTriesEveryWayOutInTurn) {
    FootballDriver d({DriverRole::Attacker, 0.5f, 1});
    const CarView wedged = carAt({0, 0, -10}, 0);  // never moves
    const BallView ball = ballAt({6, 0.5f, 0});    // off to the right: it steers right into the post
    struct Way {
        bool forward;
        float steer;
    };
    std::vector<Way> ways;
    int framesBackingOut = 0;
    double t = 0;
    for (; t < 8 && ways.size() < 5; t += 0.02) {
        const CarInput in = d.drive(wedged, ball, kAttack, kDefend, kPitch, t, 0.02f);
        framesBackingOut = d.mode() == DriverMode::BackOut ? framesBackingOut + 1 : 0;
        if (framesBackingOut == 2) ways.push_back({in.throttle > 0.5f, in.steer});  // the first frame decides it
    }
    ASSERT_EQ(ways.size(), 5u) << "back-outs by " << t << " s";
    EXPECT_LT(t, 1.5 + 4 * 1.4) << "each retry comes within a second and a half";
    const Way expected[] = {{false, -1}, {false, 0}, {true, 0}, {true, -1}, {false, -1}};
    for (std::size_t i = 0; i < ways.size(); ++i) {
        EXPECT_EQ(ways[i].forward, expected[i].forward) << "back-out " << i;
        EXPECT_EQ(ways[i].steer, expected[i].steer) << "back-out " << i;
    }
}

TEST(FootballDriver, LetsAFlippedCarRightItself) {
    FootballDriver d;
    CarView car = carAt({0, 0, -10}, 0);
    car.upDot = -1;
    EXPECT_EQ(d.drive(car, ballAt({0, 0.5f, 0}), kAttack, kDefend, kPitch, 0, 0.02f), CarInput{});
}

// A back that keeps goal, and one that does not.
FootballDriver keeper(float keeping, float challenge = 0) {
    FootballDriver::Settings s{DriverRole::Defender, 1.0f, 5};
    s.keeping = keeping;
    s.challenge = challenge;
    return FootballDriver(s);
}

struct KeeperCase {
    std::string name;
    BallView ball;
    float crossX;  // where the keeper should stand across its line
    bool plainChases = true;  // a back without the craft leaves its goal for this ball
    float lineZ = -27;        // 3 m out of the goal at z = -30, less for a ball near the goal line
};

class KeeperHoldsItsLine : public ::testing::TestWithParam<KeeperCase> {};

TEST_P(KeeperHoldsItsLine, StandsOnItsLineWhereTheBallWouldCrossIt) {
    const KeeperCase& k = GetParam();
    FootballDriver d = keeper(1);
    d.drive(carAt({0, 0, -27}, 90), k.ball, kAttack, kDefend, kPitch, 0, 0.02f);
    const bool shot = glm::length(k.ball.velocity) > 0;
    EXPECT_EQ(d.mode(), shot ? DriverMode::Save : DriverMode::Guard) << vehicle::toString(d.mode());
    EXPECT_NEAR(d.target().z, k.lineZ, 0.01f);
    EXPECT_NEAR(d.target().x, k.crossX, 0.3f);
    if (!k.plainChases) return;
    // A back without the craft goes for a ball this close instead of holding.
    FootballDriver plain = keeper(0);
    plain.drive(carAt({0, 0, -27}, 90), k.ball, kAttack, kDefend, kPitch, 0, 0.02f);
    EXPECT_NE(plain.mode(), DriverMode::Guard);
    EXPECT_NE(plain.mode(), DriverMode::Save);
}

INSTANTIATE_TEST_SUITE_P(
    Keeping, KeeperHoldsItsLine,
    ::testing::Values(
        // On the line from the ball to the goal's middle, 3 m out: x = 8 * 3 / 15.
        KeeperCase{"BallOutWide", ballAt({8, 0.5f, -15}), 1.6f},
        // Wide and close to the goal line the spot stays inside the posts (5 m),
        // a metre in, and the line comes in so the ball cannot slip behind it.
        KeeperCase{"BallOnTheWingByTheGoalLine", ballAt({18, 0.5f, -26}), 4.0f, true, -27.5f},
        KeeperCase{"BallFarOutWide", ballAt({18, 0.5f, -15.5f}), 3.72f, false},
        // Loose beside the goal, off the mouth: it holds the near post on a
        // line brought in by the ball rather than chasing it round there.
        KeeperCase{"LooseBallBesideTheGoal", ballAt({8, 0.5f, -28}), 4.0f, true, -28.6f},
        // A shot from the right at the left post, crossing the keeper's line 0.6 s on.
        KeeperCase{"ShotAtTheFarPost", ballAt({6, 0.5f, -18}, {-13.75f, 0, -15}), -2.25f},
        KeeperCase{"ShotAtTheNearPost", ballAt({-6, 0.5f, -18}, {2, 0, -20}), -5.1f}),
    [](const auto& info) { return info.param.name; });

TEST(FootballDriver, KeeperShuttlesAlongItsLineForwardsOrInReverse) {
    // Side-on across the goal, nose to +x: a shot to its right is met
    // driving forwards, one to its left in reverse; neither turns off the line.
    const CarView car = carAt({0, 0, -27}, 90);
    struct Case {
        Vec3 from, velocity;
        bool forwards;
    };
    for (const Case& c : {Case{{4, 0.5f, -15}, {0, 0, -20}, true}, Case{{-4, 0.5f, -15}, {0, 0, -20}, false}}) {
        FootballDriver d = keeper(1);
        const CarInput in = d.drive(car, ballAt(c.from, c.velocity), kAttack, kDefend, kPitch, 0, 0.02f);
        ASSERT_EQ(d.mode(), DriverMode::Save);
        if (c.forwards) {
            EXPECT_GT(in.throttle, 0.9f);
            EXPECT_EQ(in.brake, 0);
        } else {
            EXPECT_GT(in.brake, 0.9f);  // reverse from a standstill
            EXPECT_EQ(in.throttle, 0);
        }
        EXPECT_LT(std::fabs(in.steer), 0.2f);
    }
}

// Shuttling on its line into a post or the net, it gets nowhere: it backs out
// as any blocked driver does (a keeper once stood pinned in its net).
TEST(FootballDriver, KeeperPinnedWhileShuttlingBacksOut) {
    const CarView pinned = carAt({0, 0, -27}, 90);  // never moves
    const BallView shot = ballAt({4, 0.5f, -15}, {0, 0, -20});
    FootballDriver d = keeper(1);
    double t = 0;
    for (; t < 1.45; t += 0.02) d.drive(pinned, shot, kAttack, kDefend, kPitch, t, 0.02f);
    EXPECT_NE(d.mode(), DriverMode::BackOut);
    for (; t < 1.6; t += 0.02) d.drive(pinned, shot, kAttack, kDefend, kPitch, t, 0.02f);
    EXPECT_EQ(d.mode(), DriverMode::BackOut);
}

// Side-on at its spot with the ball far up the pitch it stands still (a
// touch of pedal only rocked it there, and looked to a watcher like a car
// stuck on its line); a metre off its spot it drives there.
TEST(FootballDriver, KeeperAtItsSpotStandsAndOffItDrivesThere) {
    const BallView ball = ballAt({0, 0.5f, 0});  // straight up the pitch: the spot is the line's middle
    for (float off : {0.0f, 0.3f, -0.3f, 1.5f, -1.5f}) {
        FootballDriver d = keeper(1);
        const CarInput in = d.drive(carAt({off, 0, -27}, 90), ball, kAttack, kDefend, kPitch, 0, 0.02f);
        ASSERT_EQ(d.mode(), DriverMode::Guard) << off;
        if (std::fabs(off) < 0.5f) {
            EXPECT_EQ(in.throttle, 0) << off;
            EXPECT_EQ(in.brake, 0) << off;
        } else {
            EXPECT_GT(off > 0 ? in.brake : in.throttle, 0.5f) << off;  // facing +x: back to the middle from the right
        }
    }
}

TEST(FootballDriver, KeeperOffItsLineComesBackOntoItTowardsItsSpot) {
    // Out by the wing beyond the post, nose pointing away from the goal: it
    // turns back towards the mouth rather than driving on along the line.
    FootballDriver d = keeper(1);
    const CarInput in = d.drive(carAt({-12, 0, -22}, -90), ballAt({0, 0.5f, -5}), kAttack, kDefend, kPitch, 0, 0.02f);
    EXPECT_EQ(d.mode(), DriverMode::Guard);
    // Heading -x; the spot lies to +x: a hard turn (or a reverse), never straight on.
    EXPECT_TRUE(std::fabs(in.steer) > 0.9f || in.brake > 0.5f);
}

TEST(FootballDriver, BackMeetsABallComingAtItsGoalHeadOn) {
    // The ball rolls (is carried) straight at the goal; the back stands goal-side.
    const BallView ball = ballAt({0, 0.5f, -5}, {0, 0, -8});
    const CarView car = carAt({0, 0, -26}, 0);
    FootballDriver d = keeper(0, 1);
    const CarInput in = d.drive(car, ball, kAttack, kDefend, kPitch, 0, 0.02f);
    EXPECT_EQ(d.mode(), DriverMode::Clear);
    // Where they meet, on the ball's path and in front of where it is now.
    EXPECT_LT(std::fabs(d.target().x), 0.5f);
    EXPECT_LT(d.target().z, -8);
    EXPECT_GT(d.target().z, -22);
    EXPECT_GT(in.throttle, 0.9f);
    // Passed by the ball, it races back goal-side, wide of it.
    FootballDriver beaten = keeper(0, 1);
    beaten.drive(carAt({3, 0, 0}, 180), ballAt({0, 0.5f, -8}, {0, 0, -8}), kAttack, kDefend, kPitch, 0, 0.02f);
    EXPECT_EQ(beaten.mode(), DriverMode::Approach);
    EXPECT_LT(beaten.target().z, -8);
    EXPECT_GT(std::fabs(beaten.target().x), 3.0f);
}

TEST(FootballDriver, StrikerMeetsABallComingAtItsGoalHeadOnButDoesNotRaceBack) {
    auto striker = [](float challenge) {
        FootballDriver::Settings s{DriverRole::Attacker, 1.0f, 5};
        s.challenge = challenge;
        return FootballDriver(s);
    };
    // Goal-side of a ball carried at its goal: only the one with the craft meets it.
    const CarView goalSide = carAt({0, 0, -26}, 0);
    const BallView coming = ballAt({0, 0.5f, -5}, {0, 0, -8});
    FootballDriver reads = striker(1), plain = striker(0);
    reads.drive(goalSide, coming, kAttack, kDefend, kPitch, 0, 0.02f);
    plain.drive(goalSide, coming, kAttack, kDefend, kPitch, 0, 0.02f);
    EXPECT_EQ(reads.mode(), DriverMode::Clear) << vehicle::toString(reads.mode());
    EXPECT_LT(std::fabs(reads.target().x), 0.5f);
    EXPECT_LT(reads.target().z, -8);
    EXPECT_NE(plain.mode(), DriverMode::Clear) << vehicle::toString(plain.mode());
    // Passed by the ball it plans as any striker would, leaving the race back to the back.
    const CarView beaten = carAt({3, 0, 0}, 180);
    const BallView past = ballAt({0, 0.5f, -8}, {0, 0, -8});
    FootballDriver a = striker(1), b = striker(0);
    a.drive(beaten, past, kAttack, kDefend, kPitch, 0, 0.02f);
    b.drive(beaten, past, kAttack, kDefend, kPitch, 0, 0.02f);
    EXPECT_EQ(a.mode(), b.mode());
    EXPECT_NEAR(glm::distance(a.target(), b.target()), 0.0f, 1e-4f);
}

TEST(FootballDriver, BackThatKeepsGoalJoinsTheAttackOnlyWhileTheBallIsDeepInTheOtherHalf) {
    struct Case {
        float keeping, ballZ;  // own goal at z = -30
        bool forward;
    };
    for (const Case& c : {Case{1, 12, true}, Case{1, 5, false}, Case{0.3f, 12, false}, Case{0.3f, 27, true}}) {
        FootballDriver d = keeper(c.keeping);
        d.drive(carAt({0, 0, -27}, 90), ballAt({4, 0.5f, c.ballZ}), kAttack, kDefend, kPitch, 0, 0.02f);
        const std::string what = vehicle::toString(d.mode()) + std::string(" at keeping ") +
                                 std::to_string(c.keeping) + ", ball z " + std::to_string(c.ballZ);
        if (c.forward) {
            EXPECT_TRUE(d.mode() == DriverMode::Approach || d.mode() == DriverMode::Circle ||
                        d.mode() == DriverMode::Shoot)
                << what;
            EXPECT_GT(d.target().z, -24) << what;
        } else {
            EXPECT_EQ(d.mode(), DriverMode::Guard) << what;
            EXPECT_NEAR(d.target().z, -27, 0.01f) << what;
        }
    }
}

TEST(FootballDriver, ReadingThePlayItNeverBacksIntoABallRollingOnIntoItsGoal) {
    // Stuck in front of its own goal with the ball right behind its tail:
    // backing out would knock the ball in. Only a driver with the craft
    // backs out forwards instead.
    for (float challenge : {0.0f, 1.0f}) {
        FootballDriver::Settings s{DriverRole::Attacker, 0.5f, 1};
        s.challenge = challenge;
        FootballDriver d(s);
        const CarView stuck = carAt({0, 0, -25}, 0);  // never moves
        const BallView ball = ballAt({0, 0.5f, -28.5f});
        CarInput in;
        for (double t = 0; t < 1.7; t += 0.02) in = d.drive(stuck, ball, kAttack, kDefend, kPitch, t, 0.02f);
        ASSERT_EQ(d.mode(), DriverMode::BackOut) << challenge;
        if (challenge > 0) {
            EXPECT_EQ(in.throttle, 1);
            EXPECT_EQ(in.brake, 0);
        } else {
            EXPECT_EQ(in.brake, 1);
        }
    }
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
