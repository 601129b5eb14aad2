// The football sandbox: what it builds, how it keeps score, and that the
// computer drivers play real football in it (scoring into an empty goal,
// full 2v2 matches without getting stuck, the same match for the same seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "content/sandbox/sandbox.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"
#include "packages/vehicle/ai_car_controller.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/player_car_input.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;
using sandbox::SandboxMatch;
using sandbox::SandboxOptions;
using sandbox::Team;

// Frames of 0.1 s: five fixed steps each, the way the headless runs go.
constexpr float kFrame = 0.1f;

// Pass only a format that forFormat knows. The result is dereferenced without a check, and for
// others, such as "4v4", it holds nothing.
SandboxOptions options(std::string_view format, std::uint32_t seed = 1) {
    SandboxOptions o = *SandboxOptions::forFormat(format);
    o.seed = seed;
    o.visuals = false;
    return o;
}

// Counts match slots, not scene objects, so a tagged car missing from m.cars would not be found.
// Each slot's car must still exist, as it is dereferenced.
int carsTagged(const SandboxMatch& m, const char* tag) {
    return int(std::count_if(m.cars.begin(), m.cars.end(), [&](const auto& s) { return s.car->compareTag(tag); }));
}

// perTeam is the expected number of cars on each side, so the 2v2 case expects 2 * 2 = 4 cars.
struct FormatCase {
    std::string format;
    int perTeam;
};

class SandboxFormats : public ::testing::TestWithParam<FormatCase> {};

// Inspects the scene as built, without advancing the game. In 3v3 there must be 6 cars, one tagged
// Player and three tagged Enemy, which leaves the player's team-mates with neither tag. The
// player's car has player input and no computer driver, so the loop over attack goals passes it
// by.
TEST_P(SandboxFormats, BuildsBothTeamsTheBallAndTheGoals) {
    test::Game game;
    SandboxMatch& m = sandbox::buildSandbox(game.scene(), options(GetParam().format));
    const int n = GetParam().perTeam;
    ASSERT_EQ(int(m.cars.size()), 2 * n);
    EXPECT_EQ(carsTagged(m, "Player"), 1);
    EXPECT_EQ(carsTagged(m, "Enemy"), n);
    ASSERT_TRUE(m.player);
    EXPECT_NE(m.player->get<vehicle::PlayerCarInput>(), nullptr);
    EXPECT_EQ(m.player->get<vehicle::AICarController>(), nullptr);
    ASSERT_TRUE(m.ball);
    EXPECT_TRUE(m.ball->compareTag("Item"));
    EXPECT_EQ(engine::findWithTag("Item"), m.ball.get());
    // Both goals are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(m.blueGoal && m.orangeGoal);
    // Goals face into the pitch from their ends.
    EXPECT_NEAR(m.blueGoal->forward().z, 1, 1e-5f);
    EXPECT_NEAR(m.orangeGoal->forward().z, -1, 1e-5f);
    for (const auto& slot : m.cars) {
        auto* ai = slot.car->get<vehicle::AICarController>();
        if (!ai) continue;
        // Every computer car attacks the other side's goal.
        EXPECT_EQ(ai->attackGoal.get(), (slot.team == Team::Blue ? m.orangeGoal : m.blueGoal).get());
    }
}

// The generator puts F before the format, giving case names such as F2v2. GoogleTest needs these
// names to be unique and built from letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, SandboxFormats,
                         ::testing::Values(FormatCase{"1v1", 1}, FormatCase{"2v2", 2}, FormatCase{"3v3", 3}),
                         [](const auto& info) { return "F" + info.param.format; });

TEST(SandboxOptions, UnknownFormatsAreRefused) {
    EXPECT_FALSE(SandboxOptions::forFormat("4v4"));
    EXPECT_FALSE(SandboxOptions::forFormat(""));
}

TEST(SandboxScore, CountsAGoalOnceReportsItAndKicksOffAgain) {
    test::Game game;
    SandboxOptions o = options("1v1");
    // With a delay of 2 s, the 1 s run after the first goal still falls inside the wait. The
    // further 1.2 s brings the total to 2.2 s, just past the kick-off.
    o.kickoffDelay = 2;
    SandboxMatch& m = sandbox::buildSandbox(game.scene(), o);
    std::vector<std::string> heard;
    m.goalReported().subscribe([&](const std::string& line) { heard.push_back(line); });
    // Without control the cars stay near their places, so the ball's own velocity brings the
    // goals, not a push from a car.
    for (auto& slot : m.cars) slot.car->get<vehicle::CarController>()->canControl = false;
    game.advance(0.5f, kFrame);

    // Roll the ball into orange's goal: blue scores.
    auto& ball = *m.ball;
    ball.transform().setPosition({0, 0.5f, 27});
    ball.get<engine::RigidBody>()->setVelocity({0, 0, 12});
    // Frames of 0.02 s stop the clock close to the moment of the goal. The reported time is
    // compared within 0.05 s below, which a whole kFrame of 0.1 s could overshoot.
    ASSERT_TRUE(game.advanceUntil([&] { return m.score(Team::Blue) == 1; }, 2, 0.02f));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rfind("goal blue at ", 0), 0u) << heard[0];
    // The prefix "goal blue at " is 13 characters long, so substr(13) starts at the time.
    EXPECT_NEAR(std::stod(heard[0].substr(13)), engine::Time::time(), 0.05);
    EXPECT_TRUE(m.waitingForKickoff());

    // Out and back in before the kick-off: still one goal.
    ball.transform().setPosition({0, 0.5f, 25});
    ball.get<engine::RigidBody>()->setVelocity({0, 0, 12});
    game.advance(1, 0.02f);
    EXPECT_EQ(m.score(Team::Blue), 1);

    game.advance(1.2f, kFrame);
    EXPECT_FALSE(m.waitingForKickoff());
    EXPECT_LT(glm::length(ball.transform().position() - m.ballKickoff), 0.1f);
    for (const auto& slot : m.cars)
        EXPECT_LT(glm::length(slot.car->transform().position() - slot.kickoffPosition), 0.2f);

    // The other way.
    ball.transform().setPosition({3, 0.5f, -27});
    // Blue's goal stands at the negative end and faces +z, so a ball moving towards -z enters it
    // and the point goes to orange.
    ball.get<engine::RigidBody>()->setVelocity({0, 0, -12});
    ASSERT_TRUE(game.advanceUntil([&] { return m.score(Team::Orange) == 1; }, 2, 0.02f));
    EXPECT_EQ(heard.back().rfind("goal orange at ", 0), 0u);
    EXPECT_EQ(m.ballEscapes(), 0);
}

// Leaves one computer car on the blue side with no opponent and gives it 30 s to score from a
// random ball position. Each seed gets a fresh game, so no state carries over. One miss in ten is
// tolerated, and the failure message lists the seeds that missed.
TEST(SandboxDriver, ScoresIntoAnEmptyGoalFromSeededPlaces) {
    int scored = 0;
    std::string misses;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        test::Game game;
        SandboxOptions o = options("1v1", seed);
        o.orangeCars = 0;
        o.withPlayer = false;
        o.randomBall = true;
        SandboxMatch& m = sandbox::buildSandbox(game.scene(), o);
        const bool goal = game.advanceUntil([&] { return m.score(Team::Blue) > 0; }, 30, kFrame);
        scored += goal;
        if (!goal) misses += " " + std::to_string(seed);
    }
    EXPECT_GE(scored, 9) << "missed seeds:" << misses;
}

// A long match per seed; samples every frame.
struct MatchReport {
    int blueGoals = 0, orangeGoals = 0;
    float longestStuck = 0;  // s a car wanted to move but stayed within 1 m
    bool ballOutside = false;
    // The match's own count of escapes. ballOutside is worked out separately from sampled
    // positions, so the two check each other.
    int escapes = 0;
};

// Plays one match with the player's car on autopilot too, so all four cars drive. After each frame
// it checks the ball against the arena bounds and updates a stuck timer per car; 300 s makes about
// 3000 samples.
MatchReport playMatch(std::uint32_t seed, float seconds) {
    test::Game game;
    SandboxOptions o = options("2v2", seed);
    o.playerAutopilot = true;
    SandboxMatch& m = sandbox::buildSandbox(game.scene(), o);
    MatchReport r;
    // One car's stuck timer: anchor is where the timer last restarted, since the seconds spent
    // within 1 m of it.
    struct Watch {
        Vec3 anchor;
        float since = 0;
    };
    std::vector<Watch> watch(m.cars.size());
    // Centre within the walls, floor and roof; a car may press the ball into
    // the floor a little, never through it.
    const Vec3 lo = m.arenaMin - Vec3(sandbox::kBallRadius), hi = m.arenaMax + Vec3(0.1f);
    for (float t = 0; t < seconds; t += kFrame) {
        game.frame(kFrame);
        const Vec3 b = m.ball->transform().position();
        if (glm::any(glm::lessThan(b, lo)) || glm::any(glm::greaterThan(b, hi))) r.ballOutside = true;
        for (std::size_t i = 0; i < m.cars.size(); ++i) {
            auto& car = *m.cars[i].car;
            const auto* ctl = car.get<vehicle::CarController>();
            const Vec3 p = car.transform().position();
            const bool wants = ctl->input.throttle > 0.2f || ctl->input.brake > 0.2f;
            // The timer restarts when the car has no wish to move, while a kick-off is pending, or
            // once it is more than 1 m from its anchor. Distance is what counts, not speed: a car
            // circling inside that metre is still stuck.
            if (!wants || m.waitingForKickoff() || glm::length(p - watch[i].anchor) > 1) {
                watch[i] = {p, 0};
                continue;
            }
            watch[i].since += kFrame;
            r.longestStuck = std::max(r.longestStuck, watch[i].since);
        }
    }
    r.blueGoals = m.score(Team::Blue);
    r.orangeGoals = m.score(Team::Orange);
    r.escapes = m.ballEscapes();
    return r;
}

// Five simulated minutes per seed: about 15 s in a Debug build, longer under
// the sanitizers (a Release check can take it over).
TEST(SandboxMatchLong, FiveMinutes2v2NobodyStuckBallInsideGoalsBothWays) {
    int blue = 0, orange = 0;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const MatchReport r = playMatch(seed, 300);
        EXPECT_LT(r.longestStuck, 5.0f) << "seed " << seed;
        EXPECT_FALSE(r.ballOutside) << "seed " << seed;
        EXPECT_EQ(r.escapes, 0) << "seed " << seed;
        blue += r.blueGoals;
        orange += r.orangeGoals;
    }
    // Goals are summed over the five seeds, so a single match may end with one side scoreless.
    EXPECT_GE(blue, 1);
    EXPECT_GE(orange, 1);
}

// Folds the exact bits of the match state into one number, with the cars in slot order, then the
// ball, then the score. Order matters, and so does the smallest rounding difference: even 0.0 and
// -0.0 give different hashes.
std::uint64_t stateHash(const SandboxMatch& m) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // Bytes are taken by shifting, lowest first, so the result does not depend on how the
        // machine stores them.
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    // Adds ten floats per object: position, rotation and linear velocity. Spin is left out, so a
    // difference there shows only once it has changed one of these. The object must have a
    // RigidBody.
    auto body = [&](const engine::GameObject& g) {
        const engine::Transform& t = g.transform();
        const Vec3 p = t.position();
        const engine::Quat q = t.rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(f);
        const Vec3 v = g.get<engine::RigidBody>()->velocity();
        for (float f : {v.x, v.y, v.z}) mix(f);
    };
    for (const auto& slot : m.cars) body(*slot.car);
    body(*m.ball);
    mix(float(m.score(Team::Blue)));
    mix(float(m.score(Team::Orange)));
    return h;
}

TEST(SandboxReplay, TheSameSeedPlaysTheSameMinute) {
    auto run = [](std::uint32_t seed) {
        test::GameOptions go;
        // The game's own seed stays the same in all runs, so a differing hash for seed 4 comes
        // from the match seed alone.
        go.seed = 5;
        test::Game game(go);
        SandboxOptions o = options("2v2", seed);
        o.playerAutopilot = true;
        SandboxMatch& m = sandbox::buildSandbox(game.scene(), o);
        game.advance(60, kFrame);
        return stateHash(m);
    };
    const std::uint64_t a = run(3);
    EXPECT_EQ(a, run(3));
    EXPECT_NE(a, run(4)) << "the seed should change the match";
}

}  // namespace
