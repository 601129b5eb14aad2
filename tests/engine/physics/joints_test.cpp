/*
 * Hangs and connects bodies with ball, fixed and hinge joints and checks that they hold, break or
 * swing as set up. The load is gravity on a body of 1 kg, about 9.81 N, so break limits can be
 * chosen just below or above it. Tests without a connected body attach the joint to the world; the
 * others use a kinematic anchor, which does not fall and can be moved or destroyed to see how the
 * linked body reacts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

enum class Kind { Ball, Fixed, Hinge };
constexpr float kInf = Joint::kInfinity;

struct BreakCase {
    Kind kind;
    float breakForce;   // N; the hanging 1 kg weighs 9.81 N
    float breakTorque;  // N·m; 9.81 when the anchor is 1 m to the side
    Vec3 anchor;        // from the weight's centre
    bool breaks;
};

// The switch covers every Kind; the return after it is reached only by a value outside the enum.
Joint& addJoint(GameObject& g, Kind k) {
    switch (k) {
        case Kind::Ball: return g.add<BallJoint>();
        case Kind::Fixed: return g.add<FixedJoint>();
        case Kind::Hinge: return g.add<HingeJoint>();
    }
    return g.add<BallJoint>();
}

class JointBreaking : public ::testing::TestWithParam<BreakCase> {};

// A 1 kg weight hangs from the world by a joint at its centre (or held out
// at arm's length by a fixed joint 1 m to its side).
TEST_P(JointBreaking, BreaksAboveItsForceOnlyAndTellsItsObjectOnce) {
    const auto& c = GetParam();
    test::Game game;
    auto& weight = game.scene().create("weight", {.parent = nullptr, .position = {0, 10, 0}});
    weight.add<SphereCollider>(0.5f);
    weight.add<RigidBody>();
    auto& joint = addJoint(weight, c.kind);
    // The anchor and both limits are set before the first step, so the joint never carries the
    // weight with other values.
    joint.setAnchor(c.anchor);
    joint.setBreakForce(c.breakForce);
    joint.setBreakTorque(c.breakTorque);
    auto& log = weight.add<Recorder>();
    game.advance(1.0f);

    if (c.breaks) {
        EXPECT_EQ(log.breaks, 1);
        EXPECT_NEAR(log.breakForce, 9.81f, 1.0f) << "the force that broke it";
        // Looked up through the base class, so this finds a joint of whichever kind the case
        // added.
        EXPECT_EQ(weight.get<Joint>(), nullptr) << "a broken joint is removed";
        // One second of free fall is about 4.9 m, so 1 m leaves room for the moments before the
        // joint gives way.
        EXPECT_LT(weight.transform().position().y, 9.0f) << "falls once free";
    } else {
        EXPECT_EQ(log.breaks, 0);
        ASSERT_NE(weight.get<Joint>(), nullptr);
        EXPECT_NE(weight.get<Joint>()->bulletConstraint(), nullptr);
        EXPECT_NEAR(weight.transform().position().y, 10.0f, 0.03f);  // a held-out arm sags a little
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JointBreaking,
                         ::testing::Values(BreakCase{Kind::Ball, 5, kInf, {}, true}, BreakCase{Kind::Ball, 9, kInf, {}, true},
                                           BreakCase{Kind::Ball, 12, kInf, {}, false}, BreakCase{Kind::Ball, kInf, kInf, {}, false},
                                           BreakCase{Kind::Fixed, 5, kInf, {}, true}, BreakCase{Kind::Fixed, 15, kInf, {}, false},
                                           BreakCase{Kind::Hinge, 5, kInf, {}, true}, BreakCase{Kind::Hinge, 15, kInf, {}, false},
                                           // the torque limit alone decides, the force is the same
                                           BreakCase{Kind::Fixed, 15, 7, {-1, 0, 0}, true},
                                           BreakCase{Kind::Fixed, 15, 12, {-1, 0, 0}, false}));

TEST(Joints, AJointHoldsTwoBodiesInTheirRelativePose) {
    test::Game game;
    auto& anchor = game.scene().create("anchor", {.parent = nullptr, .position = {0, 10, 0}});
    anchor.add<BoxCollider>(Vec3(0.5f));
    anchor.add<RigidBody>().setIsKinematic(true);
    auto& link = game.scene().create("link", {.parent = nullptr, .position = {0, 8, 0}});
    link.add<BoxCollider>(Vec3(0.5f));
    link.add<RigidBody>();
    // The bodies start 2 m apart and the joint has to keep that offset, which is why the link
    // should end at (3, 8, 0) once the anchor moves to (3, 10, 0).
    link.add<FixedJoint>().setConnectedBody(anchor.get<RigidBody>());
    game.advance(1.0f);
    EXPECT_NEAR(glm::length(link.transform().position() - Vec3(0, 8, 0)), 0, 0.02f);
    // Moving the kinematic anchor drags the link along.
    anchor.transform().setPosition({3, 10, 0});
    game.advance(1.0f);
    EXPECT_NEAR(glm::length(link.transform().position() - Vec3(3, 8, 0)), 0, 0.05f);
}

TEST(Joints, WhenTheConnectedBodyIsDestroyedTheJointHoldsOnToTheWorld) {
    test::Game game;
    auto& anchor = game.scene().create("anchor", {.parent = nullptr, .position = {0, 10, 0}});
    anchor.add<BoxCollider>(Vec3(0.5f));
    anchor.add<RigidBody>().setIsKinematic(true);
    auto& link = game.scene().create("link", {.parent = nullptr, .position = {4, 8, 0}});
    link.add<BoxCollider>(Vec3(0.5f));
    link.add<RigidBody>();
    link.add<FixedJoint>().setConnectedBody(anchor.get<RigidBody>());
    game.advance(0.5f);
    // Taken after half a second, so that sagging under the load does not count as movement caused
    // by losing the anchor.
    const Vec3 held = link.transform().position();
    destroy(anchor);
    game.advance(1.0f);
    // A joint that vanished with its anchor would let the link fall about 4.9 m in this second.
    EXPECT_NEAR(glm::length(link.transform().position() - held), 0, 0.03f);
    EXPECT_NE(link.get<FixedJoint>()->bulletConstraint(), nullptr);
}

TEST(Joints, AHingeSwingsAboutItsAxisOnly) {
    test::Game game;
    // A 2 m pendulum hinged about z at the world point (0, 10, 0).
    auto& bob = game.scene().create("bob", {.parent = nullptr, .position = {2, 10, 0}});
    bob.add<SphereCollider>(0.2f);
    bob.add<RigidBody>().setAngularDrag(0);
    auto& hinge = bob.add<HingeJoint>();
    // The anchor is relative to the bob: (2, 10, 0) plus (-2, 0, 0) is the pivot at (0, 10, 0).
    hinge.setAnchor({-2, 0, 0});
    hinge.setAxis({0, 0, 1});
    float lowest = 10;
    // The bob starts level with the pivot and needs about 0.85 s to reach the bottom at y = 8, so
    // 1.2 s takes it past the lowest point.
    for (int i = 0; i < 60; ++i) {
        game.frame(0.02f);
        lowest = std::min(lowest, bob.transform().position().y);
        // Checked in each frame: the bob must stay in the plane across the hinge axis and 2 m from
        // the pivot during the whole swing, not just at its end.
        EXPECT_NEAR(bob.transform().position().z, 0, 1e-3f);
        EXPECT_NEAR(glm::length(bob.transform().position() - Vec3(0, 10, 0)), 2, 0.02f);
    }
    EXPECT_LT(lowest, 8.2f) << "swung down through the bottom";
}

}  // namespace
