/*
 * Checks which collision callbacks scripts receive, on which side, how often and with what contact
 * data. Scripts attached to both objects record the calls while the game steps, and the tests
 * compare the two records. A contact runs through one enter, then a stay per further step, then
 * one exit, and the tests drive bodies through that cycle by dropping, lifting, disabling or
 * destroying them.
 */
#include <gtest/gtest.h>

#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// A ball of radius 0.5 dropped from 3 m onto a static floor whose top is y = 0.
class DropFixture : public ::testing::Test {
protected:
    // The stored pointers refer to objects in the game's scene, so they hold only while the game
    // lives and neither object is destroyed.
    void SetUp() override {
        floor = &staticBox(game.scene(), "floor", {0, -0.5f, 0}, {10, 1, 10});
        floorLog = &floor->add<Recorder>();
        body = &ball(game.scene(), "ball", {0, 3, 0}, 0.5f, true);
        ballLog = &body->gameObject().add<Recorder>();
    }
    test::Game game;
    GameObject* floor = nullptr;
    Recorder* floorLog = nullptr;
    RigidBody* body = nullptr;
    Recorder* ballLog = nullptr;
};

TEST_F(DropFixture, LandingReportsOneContactOnTheBallSurfaceToBothSides) {
    // Stops as soon as the first hit is recorded, so both records still describe the landing
    // itself.
    ASSERT_TRUE(game.advanceUntil([&] { return ballLog->collisions > 0; }, 2.0f));
    ASSERT_EQ(floorLog->collisions, 1);
    const Collision& onBall = *ballLog->firstCollision;
    const Collision& onFloor = *floorLog->firstCollision;

    EXPECT_EQ(onBall.collider, floor->get<BoxCollider>());
    EXPECT_EQ(onBall.rigidbody, nullptr) << "the floor is static";
    EXPECT_EQ(onFloor.rigidbody, body);
    EXPECT_EQ(&onFloor.gameObject(), &body->gameObject());
    ASSERT_GE(onBall.contactCount, 1);
    const ContactPoint& c = onBall.contact(0);
    // The point lies on the ball's surface under its centre (up to the
    // overlap of one step at 7 m/s), on the floor's top.
    const float fromCentre = glm::length(ballLog->positionAtCollision - c.point);
    // At 7 m/s one step of 0.02 s covers 0.14 m, so the ball may be found that deep in the floor
    // and the point that much closer to its centre.
    EXPECT_GT(fromCentre, 0.5f - 0.16f);
    EXPECT_LT(fromCentre, 0.5f + 0.01f);
    EXPECT_NEAR(c.point.x, 0, 1e-3f);
    EXPECT_NEAR(c.point.z, 0, 1e-3f);
    EXPECT_NEAR(c.point.y, 0, 0.08f);
    EXPECT_NEAR(c.normal.y, 1, 1e-3f) << "normals point from the other side towards the receiver";
    // Negative separation means the shapes overlap.
    EXPECT_LT(c.separation, 0);
    EXPECT_EQ(c.thisCollider, body->gameObject().get<SphereCollider>());
    EXPECT_EQ(c.otherCollider, floor->get<BoxCollider>());
    EXPECT_NEAR(onFloor.contact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(onFloor.contact(0).thisCollider, floor->get<BoxCollider>());
    // Falling 2.5 m gives about 7 m/s downwards.
    EXPECT_LT(onBall.relativeVelocity.y, -6.0f);
    // Each side gets its own velocity as seen from the other, so the two values are opposite:
    // downwards for the ball, upwards for the floor.
    EXPECT_NEAR(onFloor.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);
    EXPECT_GT(onBall.impulse.y, 0) << "the floor pushed the ball up";
}

TEST_F(DropFixture, ARestingBallReportsNoFurtherEnters) {
    game.advance(3.0f);
    EXPECT_EQ(ballLog->collisions, 1);
    EXPECT_EQ(floorLog->collisions, 1);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
}

TEST_F(DropFixture, ABounceThatLeavesAndReturnsIsANewEnter) {
    PhysicMaterial bouncy;
    bouncy.bounciness = 1;
    // With Maximum the larger bounciness counts, so the ball's 1 applies without giving the floor
    // a material.
    bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
    body->gameObject().get<SphereCollider>()->setMaterial(bouncy);
    game.advance(3.0f);  // lands at 0.7 s, again at 2.2 s
    // A third landing would come at about 3.6 s, after the test has ended; the check asks only
    // that the second one counts as a new enter.
    EXPECT_GE(ballLog->collisions, 2);
    EXPECT_EQ(ballLog->collisions, floorLog->collisions);
}

TEST_F(DropFixture, TouchingIsOneStayPerStepAndPartingOneExit) {
    ASSERT_TRUE(game.advanceUntil([&] { return ballLog->collisions > 0; }, 2.0f));
    EXPECT_EQ(ballLog->collisionStays, 0) << "the first step is an enter only";
    game.advance(1.0f);  // at rest
    // Stays are compared as a difference against the world's step count, so the result does not
    // depend on how many frames the time was split into.
    const int stays = ballLog->collisionStays;
    const auto steps = PhysicsWorld::current().stepCount();
    game.advance(0.3f);
    const int stepped = int(PhysicsWorld::current().stepCount() - steps);
    ASSERT_GT(stepped, 10);
    EXPECT_EQ(ballLog->collisionStays - stays, stepped);
    EXPECT_EQ(floorLog->collisionStays, ballLog->collisionStays);
    EXPECT_GE(ballLog->stayContacts, 1);
    EXPECT_EQ(ballLog->collisionExits, 0);

    // Lifting the ball without its velocity being cleared could mix old motion into the fall. The
    // frame that follows has to deliver the exit.
    body->transform().setPosition({0, 3, 0});
    body->setVelocity(Vec3(0));
    game.frame(0.02f);
    EXPECT_EQ(ballLog->collisionExits, 1);
    EXPECT_EQ(floorLog->collisionExits, 1);
    const int staysAtExit = ballLog->collisionStays;
    // In 0.3 s the ball drops about 0.44 m of the 2.5 m to the floor, so no new contact can begin.
    game.advance(0.3f);  // falling again, not yet down
    EXPECT_EQ(ballLog->collisionExits, 1);
    EXPECT_EQ(ballLog->collisionStays, staysAtExit);
    // The log shows the order as well: one hit, then one part. Stays are counted but do not appear
    // in it.
    EXPECT_EQ((std::vector<std::string>{"hit floor", "part floor"}), ballLog->log);
    EXPECT_EQ((std::vector<std::string>{"hit ball", "part ball"}), floorLog->log);
}

// Counts exits into a tally that outlives the script (its object may be destroyed).
struct ExitTally {
    int stays = 0;
    std::vector<std::string> exits;  // the other side's object, per exit
};

// The callbacks use the pointer unchecked, so it must be set right after the script is added and
// before the first step.
class TallyScript : public Script {
public:
    ExitTally* tally = nullptr;
    void onCollisionStay(const Collision&) override { ++tally->stays; }
    void onCollisionExit(const Collision& c) override { tally->exits.push_back(c.gameObject().name()); }
};

// A side hears the exit if its object is still there and active. Disabling a collider or lifting
// the ball leaves both listening; a deactivated or destroyed object hears nothing while the other
// side still does; closing the application tells neither.
TEST(Collisions, AContactEndsWithOneExitToEachSideStillThere) {
    enum class End { Lift, DisableFloorCollider, DeactivateBall, DestroyBall, DestroyFloor, CloseApplication };
    struct Case {
        const char* name;
        End end;
        bool ballHears, floorHears;
    };
    const Case cases[] = {
        {"lifted away", End::Lift, true, true},
        {"floor collider disabled", End::DisableFloorCollider, true, true},
        {"ball deactivated", End::DeactivateBall, false, true},
        {"ball destroyed", End::DestroyBall, false, true},
        {"floor destroyed", End::DestroyFloor, true, false},
        {"application closed", End::CloseApplication, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the game so that they are destroyed after it: scripts may still write to
        // them while the game shuts down.
        ExitTally ballTally, floorTally;
        // Held by pointer so that one case can close the application in the middle of the test.
        auto game = std::make_unique<test::Game>();
        auto& floor = staticBox(game->scene(), "floor", {0, -0.5f, 0}, {10, 1, 10});
        floor.add<TallyScript>().tally = &floorTally;
        // Starts 0.1 m above its resting height and lands after about 0.14 s, well before the half
        // second is over.
        RigidBody& body = ball(game->scene(), "ball", {0, 0.6f, 0}, 0.5f, true);
        body.gameObject().add<TallyScript>().tally = &ballTally;
        game->advance(0.5f);
        ASSERT_GT(ballTally.stays, 0) << "resting on the floor";

        switch (c.end) {
            case End::Lift:
                body.transform().setPosition({0, 3, 0});
                body.setVelocity(Vec3(0));
                break;
            case End::DisableFloorCollider: floor.get<BoxCollider>()->setEnabled(false); break;
            case End::DeactivateBall: body.gameObject().setActive(false); break;
            case End::DestroyBall: destroy(body.gameObject()); break;
            case End::DestroyFloor: destroy(floor); break;
            case End::CloseApplication: game.reset(); break;
        }
        // Counted after the contact was ended; one more stay on either side in the following 0.3 s
        // fails the test. The floor and body references may be dangling from here on, so only the
        // tallies are used.
        const int ballStays = ballTally.stays, floorStays = floorTally.stays;
        if (game) game->advance(0.3f);
        EXPECT_EQ(ballTally.exits, c.ballHears ? std::vector<std::string>{"floor"} : std::vector<std::string>{});
        EXPECT_EQ(floorTally.exits, c.floorHears ? std::vector<std::string>{"ball"} : std::vector<std::string>{});
        EXPECT_EQ(ballTally.stays, ballStays);
        EXPECT_EQ(floorTally.stays, floorStays);
    }
}

TEST(Collisions, ExitOfAChildColliderReachesTheBodyObjectAndNamesIt) {
    test::Game game;
    auto& floor = staticBox(game.scene(), "floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& floorLog = floor.add<Recorder>();
    auto& car = game.scene().create("car", {.parent = nullptr, .position = {0, 0.6f, 0}});
    car.add<RigidBody>();
    auto& carLog = car.add<Recorder>();
    // The bumper has the collider but no body of its own, so its contacts belong to the car's
    // body.
    auto& bumper = game.scene().create("bumper", {.parent = car, .position = {0, 0, 0}});
    bumper.add<BoxCollider>(Vec3(1));
    auto& bumperLog = bumper.add<Recorder>();
    game.advance(0.5f);
    ASSERT_GT(carLog.collisionStays, 0);

    bumper.get<BoxCollider>()->setEnabled(false);
    game.frame();
    // The object with the body and the child with the collider both get the enter and the exit.
    EXPECT_EQ((std::vector<std::string>{"hit floor", "part floor"}), carLog.log);
    EXPECT_EQ((std::vector<std::string>{"hit floor", "part floor"}), bumperLog.log);
    EXPECT_EQ((std::vector<std::string>{"hit car", "part car"}), floorLog.log) << "the other side is the body's object";
}

TEST(Collisions, BodiesWithoutADynamicSideDoNotReport) {
    test::Game game;
    auto& k = game.scene().create("kinematic", {.parent = nullptr, .position = {0, 0, 0}});
    k.add<BoxCollider>(Vec3(1));
    k.add<RigidBody>().setIsKinematic(true);
    auto& kLog = k.add<Recorder>();
    // Boxes 1 m wide with centres 0.6 m apart overlap by 0.4 m. The second kinematic box overlaps
    // the first by as much on the other side, so both pairings are tested at once.
    staticBox(game.scene(), "wall", {0.6f, 0, 0}, Vec3(1));  // overlapping a static
    auto& k2 = game.scene().create("kinematic 2", {.parent = nullptr, .position = {-0.6f, 0, 0}});
    k2.add<BoxCollider>(Vec3(1));
    k2.add<RigidBody>().setIsKinematic(true);
    game.advance(0.2f);
    EXPECT_EQ(kLog.collisions, 0);
    EXPECT_EQ(kLog.enters, 0);
}

}  // namespace
