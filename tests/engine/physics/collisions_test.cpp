#include <gtest/gtest.h>

#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// A ball of radius 0.5 dropped from 3 m onto a static floor whose top is y = 0.
class DropFixture : public ::testing::Test {
protected:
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
    EXPECT_GT(fromCentre, 0.5f - 0.16f);
    EXPECT_LT(fromCentre, 0.5f + 0.01f);
    EXPECT_NEAR(c.point.x, 0, 1e-3f);
    EXPECT_NEAR(c.point.z, 0, 1e-3f);
    EXPECT_NEAR(c.point.y, 0, 0.08f);
    EXPECT_NEAR(c.normal.y, 1, 1e-3f) << "normals point from the other side towards the receiver";
    EXPECT_LT(c.separation, 0);
    EXPECT_EQ(c.thisCollider, body->gameObject().get<SphereCollider>());
    EXPECT_EQ(c.otherCollider, floor->get<BoxCollider>());
    EXPECT_NEAR(onFloor.contact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(onFloor.contact(0).thisCollider, floor->get<BoxCollider>());
    // Falling 2.5 m gives about 7 m/s downwards.
    EXPECT_LT(onBall.relativeVelocity.y, -6.0f);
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
    bouncy.bounceCombine = PhysicMaterialCombine::Maximum;
    body->gameObject().get<SphereCollider>()->setMaterial(bouncy);
    game.advance(3.0f);  // lands at 0.7 s, again at 2.2 s
    EXPECT_GE(ballLog->collisions, 2);
    EXPECT_EQ(ballLog->collisions, floorLog->collisions);
}

TEST(Collisions, BodiesWithoutADynamicSideDoNotReport) {
    test::Game game;
    auto& k = game.scene().create("kinematic", {.parent = nullptr, .position = {0, 0, 0}});
    k.add<BoxCollider>(Vec3(1));
    k.add<RigidBody>().setIsKinematic(true);
    auto& kLog = k.add<Recorder>();
    staticBox(game.scene(), "wall", {0.6f, 0, 0}, Vec3(1));  // overlapping a static
    auto& k2 = game.scene().create("kinematic 2", {.parent = nullptr, .position = {-0.6f, 0, 0}});
    k2.add<BoxCollider>(Vec3(1));
    k2.add<RigidBody>().setIsKinematic(true);
    game.advance(0.2f);
    EXPECT_EQ(kLog.collisions, 0);
    EXPECT_EQ(kLog.enters, 0);
}

}  // namespace
