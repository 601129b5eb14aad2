/*
 * Steps rigid bodies through the engine and compares their velocities and positions with values
 * worked out by hand. The usual order is to create a body, run a frame so that it is in the
 * physics world, change it, step again and measure. Most expectations rest on the fixed step of
 * 0.02 s, so a test that needs an exact number of steps runs frames of just that length. Bodies
 * made by the ball helper float unless its last argument turns gravity on, which keeps gravity out
 * of the formulas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.hpp"
#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kDt = 0.02f;  // the engine's fixed step

// One frame of exactly one fixed step.
void oneStep(test::Game& game) { game.frame(kDt); }

struct ExplosionCase {
    float distance;   // from the blast, along -x of the body
    float upwards;
    Vec3 expectedDv;  // m/s after one step: F (1 - d/r) / m dt along the push
};

class Explosion : public ::testing::TestWithParam<ExplosionCase> {};

// With force 100 and radius 5, a body 2.5 m away gets 100 * (1 - 2.5 / 5) = 50 N, and 50 / 2 kg *
// 0.02 s = 0.5 m/s. At 5 m and beyond the push is zero. In the last case the blast is lowered by 2
// m, which tilts the direction, but the factor stays 1 - 2 / 5 = 0.6: the fall-off uses the real
// distance of 2 m, not the 2.83 m to the lowered point.
TEST_P(Explosion, PushesAwayWithLinearFallOffForOneStep) {
    const auto& c = GetParam();
    test::Game game;
    auto& body = ball(game.scene(), "crate", {0, 0, 0});
    body.setMass(2);
    body.setAngularDrag(0);
    game.frame(kDt);  // registered and in the world
    ASSERT_EQ(body.velocity(), Vec3(0));

    body.addExplosionForce(100, {-c.distance, 0, 0}, 5, c.upwards);
    oneStep(game);
    const Vec3 v = body.velocity();
    EXPECT_NEAR(v.x, c.expectedDv.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedDv.y, 1e-4f);
    EXPECT_NEAR(v.z, 0, 1e-6f);
    // With no gravity and no new force the velocity must stay as it was; a force that was not
    // cleared after its step would add to it again.
    oneStep(game);
    EXPECT_NEAR(glm::length(body.velocity() - v), 0, 1e-5f) << "a force for one step only";
}

// 100 N on 2 kg for 0.02 s is 1 m/s at the centre of the blast.
INSTANTIATE_TEST_SUITE_P(Table, Explosion,
                         ::testing::Values(ExplosionCase{1.0f, 0, {0.8f, 0, 0}}, ExplosionCase{2.5f, 0, {0.5f, 0, 0}},
                                           ExplosionCase{4.0f, 0, {0.2f, 0, 0}}, ExplosionCase{5.0f, 0, {0, 0, 0}},
                                           ExplosionCase{7.0f, 0, {0, 0, 0}},
                                           // lowered by 2 m: the push leans up at 45 degrees
                                           ExplosionCase{2.0f, 2.0f, {0.6f * 0.70710678f, 0.6f * 0.70710678f, 0}}));

// The push aims at the centre of mass, not at the object's origin, and
// turns nothing: it acts through the centre.
TEST(ExplosionForce, PushesFromTheBlastThroughTheCentreOfMass) {
    test::Game game;
    auto& body = ball(game.scene(), "crate", {0, 0, 0});
    body.setMass(2);
    body.setCenterOfMass({0, 0, 1});
    body.setAngularDrag(0);
    game.frame(kDt);
    // The centre is set in the body's own space. The body is unrotated at the origin, so the world
    // value is the same (0, 0, 1).
    const Vec3 com = body.worldCenterOfMass();
    ASSERT_NEAR(glm::length(com - Vec3(0, 0, 1)), 0, 1e-5f);

    // The vector has length 3, so the direction is (1/3, -2/3, 2/3). It leans along all three
    // axes, so a push aimed at the object's origin would miss the expected velocity.
    const Vec3 dir = glm::normalize(Vec3(1, -2, 2));
    body.addExplosionForce(100, com - 2.5f * dir, 5);  // half the radius away: half the push
    oneStep(game);
    // 100 N halved by the fall-off, on 2 kg for 0.02 s, gives 0.5 m/s along dir.
    const Vec3 expected = dir * (100.0f * 0.5f / 2.0f * kDt);
    EXPECT_NEAR(glm::length(body.velocity() - expected), 0, 1e-4f) << "along " << dir.x << " " << dir.y << " " << dir.z;
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0, 1e-5f);
}

struct ModeCase {
    ForceMode mode;
    Vec3 expectedDv;  // for 10 units along x on 2 kg after one step
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

// Force divides by the mass and lasts one step: 10 / 2 * 0.02 = 0.1. Acceleration leaves out the
// mass: 10 * 0.02 = 0.2. Impulse leaves out the time: 10 / 2 = 5. VelocityChange leaves out both
// and adds the full 10.
TEST_P(ForceModes, ChangeVelocityByTheirUnit) {
    test::Game game;
    auto& body = ball(game.scene(), "crate", {0, 0, 0});
    body.setMass(2);
    game.frame(kDt);
    body.addForce({10, 0, 0}, GetParam().mode);
    oneStep(game);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedDv.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, {0.1f, 0, 0}}, ModeCase{ForceMode::Acceleration, {0.2f, 0, 0}},
                                           ModeCase{ForceMode::Impulse, {5.0f, 0, 0}},
                                           ModeCase{ForceMode::VelocityChange, {10.0f, 0, 0}}));

TEST(Bodies, DragDampsVelocityAsOneOverOnePlusDragDtPerStep) {
    for (float drag : {0.0f, 0.5f, 3.0f}) {
        test::Game game;
        auto& body = ball(game.scene(), "puck", {0, 0, 0});
        body.setDrag(drag);
        body.setVelocity({10, 0, 0});
        game.frame(kDt);
        // Read after the first frame, so damping in that frame does not count towards the 25
        // steps. For drag 3 each step divides by 1.06, which leaves about 0.233 of v0 after 25
        // steps.
        const float v0 = body.velocity().x;
        for (int i = 0; i < 25; ++i) oneStep(game);
        EXPECT_NEAR(body.velocity().x, v0 * std::pow(1.0f / (1.0f + drag * kDt), 25.0f), 1e-3f) << "drag " << drag;
    }
}

TEST(Bodies, SettingTheTransformTeleportsAndZeroedVelocityStaysZero) {
    test::Game game;
    staticBox(game.scene(), "floor", {0, -0.5f, 0}, {40, 1, 40});
    auto& car = game.scene().create("car", {.parent = nullptr, .position = {0, 0.5f, 0}});
    car.add<BoxCollider>(Vec3(1));
    auto& rb = car.add<RigidBody>();
    rb.setVelocity({15, 0, 3});
    rb.setAngularVelocity({0, 4, 0});
    game.advance(0.3f);
    // Proves that the car was really moving before the reset; at 15 m/s it could cover at most 4.5
    // m in this time.
    ASSERT_GT(car.transform().position().x, 2.0f);

    // The kick-off reset: place, turn, stop.
    car.transform().setPosition({-10, 0.5f, 5});
    car.transform().setEulerAngles({0, 90, 0});
    // Speed left over in either velocity would show as drift or turning during the second that
    // follows.
    rb.setVelocity(Vec3(0));
    rb.setAngularVelocity(Vec3(0));
    game.advance(1.0f);
    EXPECT_NEAR(car.transform().position().x, -10, 1e-3f);
    EXPECT_NEAR(car.transform().position().z, 5, 1e-3f);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90, 0.1f);
    EXPECT_LT(glm::length(rb.velocity()), 1e-2f);
    // The body and the transform must agree after the teleport, not just the transform.
    EXPECT_NEAR(rb.position().x, -10, 1e-3f);
}

TEST(Bodies, TimeScaleZeroFreezesBodiesAndSteps) {
    test::Game game;
    auto& rb = ball(game.scene(), "ball", {0, 10, 0}, 0.5f, true);
    game.advance(0.2f);
    const Vec3 before = rb.position();
    const auto steps = PhysicsWorld::current().stepCount();
    Time::setTimeScale(0);
    // No step may run during this second, so the comparisons below are exact instead of within a
    // tolerance.
    game.advance(1.0f);
    EXPECT_EQ(rb.position(), before);
    EXPECT_EQ(rb.transform().position(), before);
    EXPECT_EQ(PhysicsWorld::current().stepCount(), steps);
    Time::setTimeScale(1);
    game.advance(0.2f);
    // The body had fallen for 0.2 s before the freeze and moves at about 2 m/s. With that speed
    // kept it drops roughly 0.6 m more; starting again from rest it would drop only 0.2 m and
    // fail, so this also checks that freezing preserves velocity.
    EXPECT_LT(rb.position().y, before.y - 0.3f);
}

TEST(Bodies, KinematicSwitchHoldsACrateAndSwitchingBackLetsItFall) {
    test::Game game;
    auto& crate = game.scene().create("crate", {.parent = nullptr, .position = {0, 5, 0}});
    crate.add<BoxCollider>(Vec3(1));
    auto& rb = crate.add<RigidBody>();
    rb.setIsKinematic(true);
    game.advance(1.0f);
    EXPECT_EQ(crate.transform().position(), Vec3(0, 5, 0));

    rb.setIsKinematic(false);
    game.advance(0.5f);
    const float fell = 5 - crate.transform().position().y;
    // Free fall for 0.5 s is about 1.23 m. Summing whole steps gives about 0.05 m more, which the
    // tolerance has to cover.
    EXPECT_NEAR(fell, 0.5f * 9.81f * 0.25f, 0.15f);

    rb.setIsKinematic(true);  // caught in mid-air
    const Vec3 held = crate.transform().position();
    game.advance(1.0f);
    EXPECT_EQ(crate.transform().position(), held);
    EXPECT_LT(glm::length(rb.velocity()), 1e-4f);
    rb.setIsKinematic(false);
    game.advance(0.3f);
    // Falling from rest for 0.3 s covers about 0.44 m.
    EXPECT_LT(crate.transform().position().y, held.y - 0.3f) << "falls again from rest";
}

TEST(Bodies, KinematicSwitchOfARestingCrateKeepsItInPlace) {
    test::Game game;
    staticBox(game.scene(), "floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& crate = game.scene().create("crate", {.parent = nullptr, .position = {0, 0.5f, 0}});
    crate.add<BoxCollider>(Vec3(1));
    auto& rb = crate.add<RigidBody>();
    game.advance(1.0f);
    // The settled height is the reference for all four switches, so small shifts cannot add up
    // unnoticed from one switch to the next.
    const Vec3 rest = crate.transform().position();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    for (bool k : {true, false, true, false}) {
        rb.setIsKinematic(k);
        game.advance(0.5f);
        EXPECT_NEAR(glm::length(crate.transform().position() - rest), 0, 0.01f) << "kinematic " << k;
    }
}

TEST(Bodies, MovePositionCarriesAKinematicBodyThatPushesADynamicOne) {
    test::Game game;
    auto& pusher = game.scene().create("pusher", {.parent = nullptr, .position = {-2, 0, 0}});
    pusher.add<BoxCollider>(Vec3(1));
    auto& k = pusher.add<RigidBody>();
    k.setIsKinematic(true);
    auto& target = ball(game.scene(), "target", {0, 0, 0});
    game.frame(kDt);
    for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
        // The target is taken from the current position, so the moves add up: 0.04 m per step over
        // 100 steps carries the box from x = -2 to x = 2.
        k.movePosition(k.position() + Vec3(2 * kDt, 0, 0));
        oneStep(game);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2, 1e-3f);
    // The box ends with its front face at x = 2.5, so the ball's centre must lie beyond that.
    EXPECT_GT(target.position().x, 2.5f) << "pushed ahead of the box";
}

TEST(Bodies, CentreOfMassFollowsTheColliders) {
    test::Game game;
    auto& car = game.scene().create("car", {.parent = nullptr, .position = {10, 0, 0}});
    car.add<BoxCollider>(Vec3(2, 1, 4), Vec3(0, 1, 0));
    auto& rb = car.add<RigidBody>();
    rb.setUseGravity(false);
    game.frame(kDt);
    // Without an explicit centre it comes from the collider, whose offset of (0, 1, 0) puts it 1 m
    // above the object.
    EXPECT_NEAR(glm::length(rb.worldCenterOfMass() - Vec3(10, 1, 0)), 0, 1e-5f);
    // An explicit centre replaces the one from the collider. Bullet places a body's origin at its
    // centre of mass, so the object's own position has to be corrected for the change, as the last
    // check confirms.
    rb.setCenterOfMass({0, 0.2f, 0});
    game.frame(kDt);
    EXPECT_NEAR(glm::length(rb.worldCenterOfMass() - Vec3(10, 0.2f, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(car.transform().position() - Vec3(10, 0, 0)), 0, 1e-5f) << "the object stays where it was";
}

TEST(Bodies, InstantiatedCopyMakesItsOwnBodyWithTheSameSettings) {
    test::Game game;
    auto& original = ball(game.scene(), "ball", {0, 0, 0});
    original.setMass(3);
    original.setDrag(0.25f);
    game.frame(kDt);
    auto& copy = instantiate(original.gameObject(), Vec3(5, 0, 0), quatIdentity());
    game.frame(kDt);
    auto* rb = copy.get<RigidBody>();
    ASSERT_NE(rb, nullptr);
    // Two objects sharing one Bullet body would move together; the push below would then shift the
    // original as well.
    EXPECT_NE(rb->bulletBody(), original.bulletBody());
    EXPECT_TRUE(rb->inWorld());
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_EQ(rb->drag(), 0.25f);
    // 100 N·s on 3 kg is about 33 m/s, enough for some 3 m in 0.1 s even with the copied drag.
    rb->addForce({0, 0, 100}, ForceMode::Impulse);
    game.advance(0.1f);
    EXPECT_GT(copy.transform().position().z, 1.0f);
    EXPECT_EQ(original.transform().position(), Vec3(0));
}

}  // namespace
