/*
 * Checks who hears trigger enter, stay and exit, and when, as objects cross, vanish or are
 * switched off. Recorders sit on both sides of a contact, so the tests compare two accounts of the
 * same event. The fixture's ball is moved through its transform and time is then run, since
 * contacts are found during physics steps. The last two tests build their own scenes for child
 * colliders and for triggers overlapping solid objects.
 */
#include <gtest/gtest.h>

#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// A goal-like static trigger at the origin and a ball that scripts move in
// and out of it by teleporting (as the kick-off reset does).
class TriggerFixture : public ::testing::Test {
protected:
    // The goal box spans -1 to 1 on each axis, and the ball starts well outside at x = 5. The
    // closing advance runs steps with no contact, so the counters start at zero.
    void SetUp() override {
        auto& goal = game.scene().create("goal");
        goal.add<BoxCollider>(Vec3(2, 2, 2)).setIsTrigger(true);
        goalLog = &goal.add<Recorder>();
        ballBody = &ball(game.scene(), "ball", {5, 0, 0});
        ballLog = &ballBody->gameObject().add<Recorder>();
        game.advance(0.1f);
    }
    // The ball jumps without crossing the space between. The time afterwards covers several 0.02 s
    // steps, enough for the change of overlap to be reported.
    void moveBall(Vec3 p) {
        ballBody->transform().setPosition(p);
        game.advance(0.1f);
    }

    // The game holds the scene, and the pointers below refer to objects in it. They go stale if a
    // test destroys those objects.
    test::Game game;
    Recorder* goalLog = nullptr;
    Recorder* ballLog = nullptr;
    RigidBody* ballBody = nullptr;
};

TEST_F(TriggerFixture, EnterLeaveAndReenterAreCountedOncePerCrossingOnBothSides) {
    EXPECT_EQ(goalLog->enters, 0);
    moveBall({0, 0, 0});
    EXPECT_EQ(goalLog->enters, 1);
    EXPECT_EQ(ballLog->enters, 1);
    // The exact number depends on how many steps ran, so the test asks only for more than zero.
    EXPECT_GT(goalLog->stays, 0);
    game.advance(0.5f);
    EXPECT_EQ(goalLog->enters, 1) << "resting inside is one stay, not more enters";
    moveBall({5, 0, 0});
    EXPECT_EQ(goalLog->exits, 1);
    EXPECT_EQ(ballLog->exits, 1);
    // Saved because the counter never resets; it must not grow while the ball is outside.
    const int staysOutside = goalLog->stays;
    game.advance(0.3f);
    EXPECT_EQ(goalLog->stays, staysOutside);
    // The ball's near side is at 0.8 - 0.5 = 0.3, inside the goal's edge at 1, though part of the
    // ball sticks out.
    moveBall({0.8f, 0, 0});  // overlapping the edge counts as inside
    EXPECT_EQ(goalLog->enters, 2);
    EXPECT_EQ((std::vector<std::string>{"enter ball", "exit ball", "enter ball"}), goalLog->log);
    EXPECT_EQ((std::vector<std::string>{"enter goal", "exit goal", "enter goal"}), ballLog->log);
}

TEST_F(TriggerFixture, DeactivatingTheBallInsideEndsTheContactWithAnExitToTheOtherSide) {
    moveBall({0, 0, 0});
    ASSERT_EQ(goalLog->enters, 1);
    ballBody->gameObject().setActive(false);
    // One frame is enough for the exit to arrive, without waiting for more game time.
    game.frame();
    EXPECT_EQ(goalLog->exits, 1);
    EXPECT_EQ(ballLog->exits, 0) << "an inactive object hears nothing";
    game.advance(0.2f);
    // Still one: the exit must not be repeated while the ball stays inactive.
    EXPECT_EQ(goalLog->exits, 1);
    ballBody->gameObject().setActive(true);
    game.advance(0.1f);
    EXPECT_EQ(goalLog->enters, 2) << "coming back inside is a new enter";
}

TEST_F(TriggerFixture, DisablingTheTriggerEndsTheContactAndStopsReports) {
    moveBall({0, 0, 0});
    ASSERT_EQ(ballLog->enters, 1);
    // Disables the collider, not its object, so both recorders stay active and both hear the exit,
    // unlike when the ball is deactivated.
    goalLog->gameObject().get<BoxCollider>()->setEnabled(false);
    game.frame();
    EXPECT_EQ(ballLog->exits, 1);
    EXPECT_EQ(goalLog->exits, 1) << "the trigger's object is still active";
    const int stays = ballLog->stays;
    game.advance(0.3f);
    EXPECT_EQ(ballLog->stays, stays);
    EXPECT_EQ(ballLog->enters, 1);
}

TEST_F(TriggerFixture, DestroyingTheBallInsideDeliversNoExit) {
    moveBall({0, 0, 0});
    // Destruction differs from deactivation: the goal hears no exit. ballBody is stale from here
    // on, so the test reads only goalLog.
    destroy(ballBody->gameObject());
    game.advance(0.2f);
    EXPECT_EQ(goalLog->exits, 0);
    EXPECT_EQ(goalLog->enters, 1);
}

TEST(Triggers, ChildColliderOfABodyReportsToTheChildAndTheBodyObject) {
    test::Game game;
    auto& zone = game.scene().create("zone", {.parent = nullptr, .position = {0, 0, 0}});
    zone.add<SphereCollider>(1.0f).setIsTrigger(true);
    auto& zoneLog = zone.add<Recorder>();

    auto& car = game.scene().create("car", {.parent = nullptr, .position = {6, 0, 0}});
    car.add<RigidBody>().setUseGravity(false);
    auto& carLog = car.add<Recorder>();
    // The child's position is relative to the car, so the bumper starts at x = 6 - 1 = 5, clear of
    // the zone.
    auto& bumper = game.scene().create("bumper", {.parent = car, .position = {-1, 0, 0}});
    bumper.add<BoxCollider>(Vec3(0.5f));
    auto& bumperLog = bumper.add<Recorder>();
    game.advance(0.1f);
    ASSERT_EQ(bumper.get<BoxCollider>()->attachedRigidbody(), car.get<RigidBody>());

    // The bumper moves to x = 1.5 - 1 = 0.5, inside the zone's radius of 1.
    car.transform().setPosition({1.5f, 0, 0});  // only the bumper reaches the zone
    game.advance(0.1f);
    EXPECT_EQ(zoneLog.enters, 1);
    // The zone hears one enter, naming the collider's object, while both the bumper and the car
    // hear theirs.
    EXPECT_EQ((std::vector<std::string>{"enter bumper"}), zoneLog.log);
    EXPECT_EQ(carLog.enters, 1);
    EXPECT_EQ(bumperLog.enters, 1);
    EXPECT_EQ((std::vector<std::string>{"enter zone"}), carLog.log);
}

TEST(Triggers, TriggersOnTheirOwnNeedABodyAndNeverPushBodies) {
    test::Game game;
    auto& a = game.scene().create("static trigger");
    a.add<BoxCollider>(Vec3(2)).setIsTrigger(true);
    auto& aLog = a.add<Recorder>();
    staticBox(game.scene(), "static solid", {0, 0, 0}, Vec3(1));  // overlaps, but two statics never report

    auto& falling = ball(game.scene(), "falling", {0, 3, 0}, 0.5f, true);
    auto& fallLog = falling.gameObject().add<Recorder>();
    game.advance(0.2f);
    // After 0.2 s the ball is still above the trigger, so any enter here would have come from the
    // overlapping static box.
    EXPECT_EQ(aLog.enters, 0);
    game.advance(1.0f);
    EXPECT_EQ(aLog.enters, 1);
    EXPECT_EQ(fallLog.collisions, 1) << "it lands on the solid box inside the trigger";
    // The solid box's top is at 0.5, so the ball rests at 0.5 + 0.5 = 1.0. Had the trigger's top
    // at 1 held it, the centre would be at 1.5.
    EXPECT_NEAR(falling.position().y, 1.0f, 0.05f) << "the trigger did not hold the ball up";
}

}  // namespace
