// Movers on waypoint paths: the curve through the points, the loop types,
// pausing (timed and until resumed), stopping and changing path.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;
using pathfollow::PathCurve;
using pathfollow::PathManager;
using pathfollow::SplineMove;
using Loop = SplineMove::LoopType;

float dist(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

TEST(PathCurve, PassesThroughEveryPointAtASteadyPace) {
    const std::vector<Vec3> pts{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (bool closed : {false, true}) {
        const PathCurve c(pts, closed, true);
        SCOPED_TRACE(closed ? "closed" : "open");
        // Three sides of the square make 30 m and the closing side makes 40 m. The curve bows out
        // at the corners, so its length must exceed the straight sum, but only by a little.
        EXPECT_GT(c.length(), closed ? 40.0f : 30.0f);
        EXPECT_LT(c.length(), closed ? 44.0f : 33.0f);
        for (const Vec3& p : pts) {
            float best = 1e9f;
            // Samples lie 0.05 apart along the curve, so one falls within about 0.025 of any point
            // on it; the 0.05 tolerance below leaves room for that gap.
            for (float d = 0; d <= c.length(); d += 0.05f) best = std::min(best, dist(c.pointAt(d), p));
            EXPECT_LT(best, 0.05f) << "misses a waypoint";
        }
        // Equal steps along the length are equal steps on the ground.
        for (float d = 0.5f; d + 0.5f < c.length(); d += 1.0f)
            EXPECT_NEAR(dist(c.pointAt(d), c.pointAt(d + 0.5f)), 0.5f, 0.03f) << "at " << d;
        if (closed) {
            EXPECT_LT(dist(c.pointAt(c.length()), pts[0]), 1e-3f);
        }
    }
}

TEST(PathCurve, DegeneratePaths) {
    EXPECT_TRUE(PathCurve({}, false, true).empty());
    // Even marked as closed, a single point has no length: any distance, here 5, gives the point
    // itself, and the direction is the zero vector, so callers can't count on a unit heading.
    const PathCurve one({{1, 2, 3}}, true, true);
    EXPECT_FLOAT_EQ(one.length(), 0.0f);
    EXPECT_EQ(one.pointAt(5), Vec3(1, 2, 3));
    EXPECT_EQ(one.directionAt(0), Vec3(0));
    // A repeated point leaves a zero-length piece; the heading looks past it.
    const PathCurve twice({{0, 0, 0}, {0, 0, 0}, {0, 0, 4}}, false, false);
    EXPECT_FLOAT_EQ(twice.length(), 4.0f);
    EXPECT_LT(dist(twice.directionAt(0), {0, 0, 1}), 1e-5f);
}

// A straight path of three waypoints along +x, 0..20, and a mover at 10 m/s.
class Mover : public ::testing::Test {
protected:
    // No frame runs here, so a test can still change onStart, loopType or the path before the
    // mover first wakes. The object is placed off the path at (5, 5, 5) so that the jump to the
    // first waypoint can be seen.
    Mover() {
        path = makePath("Path", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        auto& obj = game.scene().create("Boat", {.position = {5, 5, 5}});
        mover = &obj.add<SplineMove>();
        mover->pathContainer = *path;
        mover->speed = 10;
        mover->onPathEnd.subscribe([this] { ++ends; });
    }
    PathManager* makePath(const char* name, const std::vector<Vec3>& pts) {
        auto& root = game.scene().create(name);
        auto& p = root.add<PathManager>();
        // Straight legs keep the sums exact: metres ridden equal metres along the waypoints, with
        // no extra length from rounded corners.
        p.curved = false;
        // The waypoints are the root's child objects, in the order they are created, so the order
        // of pts is the order of the ride.
        for (const Vec3& v : pts) game.scene().create("Waypoint", {.parent = root, .position = v});
        return &p;
    }
    Vec3 pos() const { return mover->transform().position(); }
    // Frames of 0.1 s: the mover rides 1 m each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) game.frame(0.1f);
    }

    test::Game game;
    PathManager* path = nullptr;
    SplineMove* mover = nullptr;
    int ends = 0;
};

TEST_F(Mover, StartsAtTheFirstPointAndFacesAlongThePath) {
    steps(1);
    // The first frame both puts the mover on the first waypoint and rides its 1 m, so it is
    // already at x = 1.
    EXPECT_LT(dist(pos(), {1, 0, 0}), 1e-4f);
    EXPECT_LT(dist(mover->transform().forward(), {1, 0, 0}), 1e-4f);
    EXPECT_TRUE(mover->isMoving());
}

TEST_F(Mover, WaitsWhenNotToStartOnItsOwn) {
    mover->onStart = false;
    steps(3);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_EQ(pos(), Vec3(5, 5, 5));
    mover->startMove();
    // Checked with no frame in between: startMove itself puts the mover on the first waypoint.
    EXPECT_EQ(pos(), Vec3(0, 0, 0));
    steps(2);
    EXPECT_LT(dist(pos(), {2, 0, 0}), 1e-4f);
}

TEST_F(Mover, LoopTypesAtTheEnd) {
    struct Case {
        Loop loop;
        int steps;
        Vec3 where;
        bool moving;
        Vec3 facing;
        int ends;
    } cases[] = {
        {Loop::None, 25, {20, 0, 0}, false, {1, 0, 0}, 1},     // stays at the last point
        {Loop::Loop, 23, {3, 0, 0}, true, {1, 0, 0}, 1},       // round again from the first
        {Loop::PingPong, 23, {17, 0, 0}, true, {-1, 0, 0}, 1}, // comes back
        {Loop::PingPong, 43, {3, 0, 0}, true, {1, 0, 0}, 2},   // and out again
    };
    // One mover serves all the rows. startMove takes it back to the first waypoint whatever the
    // row before left behind, and ends is cleared so that each row counts its own arrivals. On the
    // 20 m path, 43 steps of PingPong are 20 out, 20 back and 3 out again: x = 3 with two ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        mover->loopType = c.loop;
        ends = 0;
        mover->startMove();
        steps(c.steps);
        EXPECT_LT(dist(pos(), c.where), 1e-3f) << pos().x;
        EXPECT_EQ(mover->isMoving(), c.moving);
        EXPECT_LT(dist(mover->transform().forward(), c.facing), 1e-4f);
        EXPECT_EQ(ends, c.ends);
    }
}

TEST_F(Mover, ClosedLoopRidesTheWayBackToTheStart) {
    auto* square = makePath("Square", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    square->closed = true;
    mover->setPath(*square);
    // 35 m is 30 m over three legs plus 5 m from (0, 0, 10) towards the start, hence z = 5 and a
    // heading of -z.
    steps(35);  // three legs and half the closing one
    EXPECT_LT(dist(pos(), {0, 0, 5}), 1e-3f);
    EXPECT_LT(dist(mover->transform().forward(), {0, 0, -1}), 1e-4f);
    // 41 m in total is one 40 m lap plus 1 m. The end is reported once, on return to the first
    // waypoint and not at the last one.
    steps(6);
    EXPECT_LT(dist(pos(), {1, 0, 0}), 1e-3f);
    EXPECT_EQ(ends, 1);
}

TEST_F(Mover, PauseUntilResumedAndTimedPause) {
    steps(3);
    mover->pause(0);
    EXPECT_TRUE(mover->isPaused());
    EXPECT_FALSE(mover->isMoving());
    game.advance(10, 0.1f);
    EXPECT_LT(dist(pos(), {3, 0, 0}), 1e-3f) << "a pause of 0 lasts until resume";
    mover->resume();
    steps(2);
    EXPECT_LT(dist(pos(), {5, 0, 0}), 1e-3f);

    mover->pause(0.45f);
    // Four frames make 0.4 s, short of 0.45; the fifth reaches 0.5 and ends the pause. That frame
    // doesn't move the mover and its spare 0.05 s is not ridden, so one more step takes it from 5
    // to exactly 6.
    steps(4);
    EXPECT_TRUE(mover->isPaused());
    steps(1);  // the pause ends in this frame
    EXPECT_FALSE(mover->isPaused());
    steps(1);
    EXPECT_LT(dist(pos(), {6, 0, 0}), 1e-3f);
}

TEST_F(Mover, StopAndSetPath) {
    steps(4);
    mover->stop();
    steps(3);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_LT(dist(pos(), {4, 0, 0}), 1e-3f);
    mover->pause(0);
    mover->resume();
    steps(1);
    EXPECT_LT(dist(pos(), {4, 0, 0}), 1e-3f) << "resume does not restart a stopped mover";

    auto* other = makePath("Other", {{0, 0, 50}, {0, 0, 60}});
    // setPath starts the ride even for a stopped mover, and places it on the new path's first
    // waypoint before any frame runs.
    mover->setPath(*other);
    EXPECT_LT(dist(pos(), {0, 0, 50}), 1e-3f);
    steps(2);
    EXPECT_LT(dist(pos(), {0, 0, 52}), 1e-3f);
    EXPECT_EQ(mover->pathContainer.get(), other);

    mover->pause(0);
    mover->setPath(*path);  // a new path drops the pause
    steps(1);
    EXPECT_LT(dist(pos(), {1, 0, 0}), 1e-3f);
}

TEST_F(Mover, ADisabledMoverHoldsStill) {
    steps(2);
    mover->setEnabled(false);
    steps(5);
    EXPECT_LT(dist(pos(), {2, 0, 0}), 1e-3f);
    mover->setEnabled(true);
    // The five frames spent disabled are not made up for: the ride goes on from x = 2 by a single
    // metre.
    steps(1);
    EXPECT_LT(dist(pos(), {3, 0, 0}), 1e-3f);
}

TEST_F(Mover, ACopyRidesOnWithoutTheTemplatesListeners) {
    steps(2);
    auto& copy = engine::instantiate(mover->gameObject());
    auto* m = copy.get<SplineMove>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->pathContainer.get(), path);
    EXPECT_TRUE(m->onPathEnd.empty());
    // With Loop::None the copy halts at x = 20, so 20 steps are enough whether it begins at the
    // first waypoint or 2 m along.
    m->loopType = Loop::None;
    // The original has to be stopped, or its own arrival would raise ends. With it still, a count
    // of zero shows that the copy's arrival did not reach the fixture's listener.
    mover->stop();
    steps(20);
    EXPECT_LT(dist(copy.transform().position(), {20, 0, 0}), 1e-3f);
    EXPECT_EQ(ends, 0);
}

TEST_F(Mover, PathsTooShortToRide) {
    auto* none = makePath("Empty", {});
    mover->setPath(*none);
    steps(2);
    EXPECT_FALSE(mover->isMoving());
    auto* one = makePath("One", {{7, 0, 7}});
    // Looping over a path of zero length must neither spin nor report ends: the mover just sits on
    // the one point.
    mover->loopType = Loop::Loop;
    mover->setPath(*one);
    steps(2);
    EXPECT_EQ(pos(), Vec3(7, 0, 7));
    EXPECT_EQ(ends, 0);
}

}  // namespace
