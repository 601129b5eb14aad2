// The waypoint walker in a headless scene: the order it visits its points
// in (forward, reversed, at random), halting, its first arrival starting the
// repeating shoot call, turning in bursts, and a chain too short for it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "game/opponents/my_way_point.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using opponents::MyWayPoint;

struct Walk {
    test::Game game;
    GameObject& path = game.scene().create("Path");
    GameObject& walker = game.scene().create("Walker");
    MyWayPoint& script = walker.add<MyWayPoint>();

    // n points on a circle of 10 m round the origin; the walker starts in the middle.
    explicit Walk(int n) {
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * float(i) / float(n);
            game.scene().create("P" + std::to_string(i), {.parent = path, .position = {10 * std::sin(a), 0, 10 * std::cos(a)}});
        }
        script.path = path;
        script.speed = 6;
        script.minDistance = 1;
        script.rotateSpeed = 12;
    }
    // The targets in the order taken over `seconds`, each change once.
    std::vector<int> visits(float seconds) {
        std::vector<int> seen;
        game.frame();
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            if (seen.empty() || seen.back() != script.num) seen.push_back(script.num);
            game.frame();
        }
        return seen;
    }
};

TEST(MyWayPoint, VisitsItsPointsInOrderOrReversedWrappingRound) {
    struct Case {
        const char* what;
        bool reverse;
        std::vector<int> first;
    };
    const Case cases[] = {
        {"forward", false, {0, 1, 2, 3, 4, 0, 1}},
        {"reverse", true, {4, 3, 2, 1, 0, 4, 3}},
    };
    for (const Case& c : cases) {
        Walk w(5);
        w.script.reverse = c.reverse;
        std::vector<int> seen = w.visits(30);
        ASSERT_GE(seen.size(), c.first.size()) << c.what;
        seen.resize(c.first.size());
        EXPECT_EQ(seen, c.first) << c.what;
    }
}

TEST(MyWayPoint, FirstArrivalStartsTheRepeatingShootOnceAndHaltingStopsTheWalk) {
    Walk w(3);
    w.game.frame();
    EXPECT_FALSE(w.script.shootingCheck);
    EXPECT_FALSE(w.script.isInvoking(&MyWayPoint::shoot));
    ASSERT_TRUE(w.game.advanceUntil([&] { return w.script.num == 1; }, 10));
    EXPECT_TRUE(w.script.shootingCheck);
    EXPECT_TRUE(w.script.isInvoking(&MyWayPoint::shoot));

    w.script.go = false;
    const Vec3 at = w.walker.transform().position();
    const int target = w.script.num;
    w.game.advance(2);
    EXPECT_EQ(w.walker.transform().position(), at) << "a halted walker stands still";
    EXPECT_EQ(w.script.num, target);
}

TEST(MyWayPoint, SaysInsideMoveOnceForEachLegNotEveryFrame) {
    Walk w(3);
    w.game.frame();
    ASSERT_TRUE(w.game.advanceUntil([&] { return w.script.num == 2; }, 20));
    w.game.frame();
    // Legs toward point 0, 1 and now 2, over some hundred frames of walking.
    EXPECT_EQ(w.game.loggedCount("insideMove "), 3u);
}

TEST(MyWayPoint, ARandomPickOfItsOwnPointArrivesAgainAtOnce) {
    // One entry in waypoints: every pick is point 0, the one it stands on.
    Walk w(3);
    w.script.rand = true;
    w.script.waypoints = {w.path};
    w.walker.transform().setPosition(w.path.transform().child(0).position());
    w.game.frame();
    w.game.frame();
    EXPECT_TRUE(w.script.shootingCheck) << "arrived in its first frame";
    const Vec3 at = w.walker.transform().position();
    w.game.advance(1);
    EXPECT_EQ(w.script.num, 0);
    EXPECT_EQ(w.walker.transform().position(), at) << "it arrives every frame, so never steps";
}

TEST(MyWayPoint, TurnsInTheFirstStepThenNotUntilTheUnlockAfterAFifthOfASecond) {
    Walk w(1);  // its point straight to the right: a quarter turn
    w.path.transform().child(0).setPosition({10, 0, 0});
    w.script.rotateSpeed = 3;
    w.game.frame();  // start
    w.game.frame();  // first step: turns
    const float yaw1 = w.walker.transform().eulerAngles().y;
    EXPECT_GT(yaw1, 0.5f);
    EXPECT_TRUE(w.script.check);
    w.game.advance(0.15f);
    EXPECT_NEAR(w.walker.transform().eulerAngles().y, yaw1, 1e-3f) << "locked within 0.2 s";
    w.game.advance(0.3f);
    EXPECT_GT(w.walker.transform().eulerAngles().y, yaw1 + 1) << "turning again once unlocked";
}

TEST(MyWayPoint, AChainWithoutTheTargetPointStandsStillAndSaysSoOnce) {
    for (bool empty : {true, false}) {
        Walk w(empty ? 0 : 2);
        if (!empty) {
            w.script.rand = true;  // more random picks than points
            w.script.waypoints.assign(50, w.path);
        }
        w.game.advance(20);
        if (empty) {
            EXPECT_EQ(w.walker.transform().position(), Vec3(0, 0, 0));
        }
        std::size_t warnings = 0;
        for (const auto& line : engine::Debug::captured())
            if (line.level == engine::LogLevel::Warning && line.text.find("has no waypoint") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, 1u) << (empty ? "no points" : "random picks past the chain");
    }
}

}  // namespace
