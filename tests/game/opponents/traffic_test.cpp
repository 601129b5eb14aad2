// Traffic cars on a straight path: they stop for the player's car and for
// each other, not for anything else, and drive on 6 s after anything leaves
// their trigger (the first of two leaving is enough).
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/opponents/traffic.hpp"
#include "game/state/game_tags.hpp"
#include "packages/motion/constant_move_rotate.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using opponents::Traffic;

// One straight road along z, 400 m long, which no test here drives to the end of, so a car that
// stops moving has been paused and has not simply arrived.
struct Street {
    test::Game game;
    GameObject& road = game.scene().create("Road");
    pathfollow::PathManager& path = road.add<pathfollow::PathManager>();

    Street() {
        // Without curves the distance driven along z is speed times time, which the position
        // checks rely on.
        path.curved = false;
        game.scene().create("A", {.parent = road, .position = {0, 0, 0}});
        game.scene().create("B", {.parent = road, .position = {0, 0, 400}});
    }
    // A car on the road at `z`, its trigger 5 m long just ahead of its nose.
    GameObject& car(const std::string& name, float z, float speed, const char* tag = "trafficCars") {
        GameObject& c = game.scene().create(name, {.position = {0, 0, z}, .tag = tag});
        c.add<engine::RigidBody>().setIsKinematic(true);
        c.add<engine::BoxCollider>(Vec3(2, 1.5f, 4));
        // The trigger runs from 4.6 - 2.5 = 2.1 to 7.1 m ahead of the car's centre, just clear of
        // its own body, which ends at 2 m.
        auto& sensor = c.add<engine::BoxCollider>(Vec3(2, 1.5f, 5), Vec3(0, 0, 4.6f));
        sensor.setIsTrigger(true);
        c.add<Traffic>();
        auto& move = c.add<pathfollow::SplineMove>();
        move.pathContainer = path;
        move.speed = speed;
        // The car waits for go(), so each test can place its blocks first.
        move.onStart = false;
        // The wheel has to stay the first child, since wheelsTurn reads child 0.
        auto& wheel = game.scene().create("Wheel", {.parent = c});
        wheel.add<motion::ConstantMoveRotate>().rotate = {360, 0, 0};
        return c;
    }
    // A solid body with the tag, floating at z.
    GameObject& block(const std::string& name, float z, const char* tag) {
        GameObject& b = game.scene().create(name, {.position = {0, 0, z}, .tag = tag});
        auto& rb = b.add<engine::RigidBody>();
        // Kinematic and without gravity, a block stays where a test puts it and is not pushed away
        // by a car that reaches it.
        rb.setUseGravity(false);
        rb.setIsKinematic(true);
        b.add<engine::BoxCollider>(Vec3(2, 1.5f, 4));
        return b;
    }
    static pathfollow::SplineMove& mover(GameObject& c) { return *c.get<pathfollow::SplineMove>(); }
    static bool wheelsTurn(GameObject& c) { return c.transform().child(0).gameObject().get<motion::ConstantMoveRotate>()->enabled(); }
    void go(GameObject& c) {
        // One frame runs first so that the car's components have started before its mover is told
        // to go.
        game.frame();
        mover(c).startMove();
    }
};

TEST(Traffic, StopsForThePlayerAndDrivesOnSixSecondsAfterItLeaves) {
    Street s;
    GameObject& car = s.car("Car", 0, 8);
    GameObject& player = s.block("Player car", 30, "Player");
    s.go(car);
    // The player's rear is at z = 28 and the trigger reaches 7.1 m ahead, so they meet when the
    // car is near z = 20.9, after about 2.6 s at speed 8; 5 s leaves room.
    ASSERT_TRUE(s.game.advanceUntil([&] { return s.mover(car).isPaused(); }, 5));
    EXPECT_EQ(car.get<Traffic>()->otherObj.get(), &player);
    EXPECT_FALSE(s.wheelsTurn(car)) << "its constant movers stop with it";
    const float stoppedAt = car.transform().position().z;
    // Car and block are each 4 m long, so they would touch with the car's centre at 30 - 2 - 2 =
    // 26; the extra 0.5 is tolerance.
    EXPECT_LT(stoppedAt, 30 - 2 - 2 + 0.5f) << "stopped behind the player, not in it";
    s.game.advance(3);
    // Exact equality is meant: a paused mover must not creep at all in 3 s.
    EXPECT_EQ(car.transform().position().z, stoppedAt);

    player.transform().setPosition({30, 0, 30});  // drives off sideways
    s.game.advance(5.8f);
    EXPECT_TRUE(s.mover(car).isPaused()) << "still waiting";
    // 5.8 s and then 6.2 s after the player moved away bracket the 6 s wait, with 0.2 s on each
    // side for the step in which the exit is noticed.
    s.game.advance(0.4f);
    EXPECT_TRUE(s.mover(car).isMoving());
    EXPECT_TRUE(s.wheelsTurn(car));
    s.game.advance(1);
    // A full second at speed 8 gives about 8 m, so asking for more than 4 shows real driving
    // without depending on the exact moment of the restart.
    EXPECT_GT(car.transform().position().z, stoppedAt + 4);
}

TEST(Traffic, QueuesBehindAnotherTrafficCarButNotBehindOtherThings) {
    struct Case {
        const char* what;
        const char* blockTag;
        const char* ownTag;
        bool stops;
    };
    const Case cases[] = {
        {"another traffic car", "trafficCars", "trafficCars", true},
        {"a computer car", "Enemy", "trafficCars", false},
        {"the ball", "Item", "trafficCars", false},
        {"the player, but the car is not tagged as traffic", "Player", "Untagged", false},
    };
    for (const Case& c : cases) {
        Street s;
        GameObject& car = s.car("Car", 0, 8, c.ownTag);
        s.block("Block", 25, c.blockTag);
        s.go(car);
        // The trigger meets the block's rear at z = 23 when the car is near 15.9, after about 2 s,
        // so by 4 s a car that stops has done so and the others have driven on through.
        s.game.advance(4);
        EXPECT_EQ(s.mover(car).isPaused(), c.stops) << c.what;
        EXPECT_EQ(s.wheelsTurn(car), !c.stops) << c.what;
    }
}

TEST(Traffic, StoppedByTwoItGoesSixSecondsAfterTheFirstLeavesWhileTheSecondStays) {
    Street s;
    GameObject& car = s.car("Car", 0, 8);
    GameObject& player = s.block("Player car", 20, "Player");
    GameObject& other = s.block("Parked traffic", 20, "trafficCars");
    // Moved 1.5 m sideways, the second block spans x from 0.5 to 2.5 and still overlaps the
    // trigger's -1 to 1. Both rears are at z = 18, so the two enter together.
    other.transform().setPosition({1.5f, 0, 20});
    s.go(car);
    ASSERT_TRUE(s.game.advanceUntil([&] { return s.mover(car).isPaused(); }, 5));
    player.transform().setPosition({40, 0, 20});
    // The second block has not moved and still fills the trigger, so the wait depends on an exit
    // and not on the road being clear.
    s.game.advance(6.2f);
    EXPECT_TRUE(s.mover(car).isMoving()) << "the first to leave starts the 6 s";
}

TEST(Traffic, AnythingLeavingSchedulesAResumeWhichLeavesAMovingCarAlone) {
    Street s;
    GameObject& car = s.car("Car", 0, 8);
    GameObject& ball = s.block("Ball", 10, "Item");
    s.go(car);
    // After 0.5 s the car is near z = 4: its trigger reaches 11.1 and so covers the ball's rear at
    // 8, while its nose at 6 has not touched it.
    s.game.advance(0.5f);
    ball.transform().setPosition({50, 0, 0});
    s.game.advance(0.1f);
    EXPECT_TRUE(car.get<Traffic>()->isInvoking(&Traffic::resumeMove)) << "an untagged leaver schedules it too";
    const float z = car.transform().position().z;
    s.game.advance(6.5f);
    EXPECT_TRUE(s.mover(car).isMoving());
    // 6.5 s at speed 8 is 52 m, and the 1 m tolerance equals about 0.13 s of driving, so even a
    // short pause would show.
    EXPECT_NEAR(car.transform().position().z, z + 8 * 6.5f, 1.0f) << "never held up";
}

}  // namespace
