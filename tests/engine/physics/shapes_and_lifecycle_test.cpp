/*
 * Tests collider shapes by resting a ball on them, then follows bodies as they are added, removed,
 * deactivated and rebuilt, and ends with hooks around the physics step. Objects are changed
 * through engine calls and a frame or some game time is run before the result is read, because
 * registration and rebuilding happen there. Some checks go straight to the Bullet body to see that
 * the engine's state reached it.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>

#include "engine/core/time.hpp"
#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// Each builder places its ground differently, and `top` is the height its surface should have at x
// = z = 0, where the ball lands.
struct GroundCase {
    const char* name;
    std::function<void(Scene&)> build;  // ground whose top is at `top`
    float top;
};

class Grounds : public ::testing::TestWithParam<GroundCase> {};

// A ball of radius 0.5 dropped at x = z = 0 comes to rest on each kind of ground.
TEST_P(Grounds, ABallRestsOnTheShapesSurface) {
    test::Game game;
    GetParam().build(game.scene());
    auto& rb = ball(game.scene(), "ball", {0, 4, 0}, 0.5f, true);
    game.advance(2.5f);
    EXPECT_NEAR(rb.position().y, GetParam().top + 0.5f, 0.03f);
    // The x check catches a ball rolling off the curved grounds, where it balances on the highest
    // point of the sphere or capsule.
    EXPECT_NEAR(rb.position().x, 0, 0.05f);
}

// Two triangles share the diagonal from vertex 0 to vertex 2, which passes under the landing
// point, so the ball also tests the seam. The index order makes both normals point up: for 0, 2, 1
// the cross product of the edges (10, 0, 10) and (10, 0, 0) is (0, 100, 0).
std::shared_ptr<TriangleMesh> floorMesh() {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

// Each top is the object's height plus the shape's offset and half height. The box gives -1 + 1 =
// 0, the centred box -2.5 + 0.5 = -2, and the sphere -3 + 3 = 0. The lying capsule's radius of 1
// lifts its top from -1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Grounds,
    ::testing::Values(
        GroundCase{"box", [](Scene& s) { staticBox(s, "g", {0, -1, 0}, {10, 2, 10}); }, 0},
        GroundCase{"scaled box",
                   [](Scene& s) {
                       auto& g = s.create("g", {.parent = nullptr, .position = {0, 1, 0}, .scale = {10, 2, 10}});
                       g.add<BoxCollider>(Vec3(1));  // 10 × 2 × 10 through the object's scale
                   },
                   2},
        GroundCase{"box with a centre", [](Scene& s) { s.create("g").add<BoxCollider>(Vec3(10, 1, 10), Vec3(0, -2.5f, 0)); }, -2},
        GroundCase{"plane", [](Scene& s) { s.create("g", {.parent = nullptr, .position = {0, -1, 0}}).add<PlaneCollider>(); }, -1},
        GroundCase{"mesh", [](Scene& s) { s.create("g", {.parent = nullptr, .position = {0, 0.5f, 0}}).add<MeshCollider>(floorMesh()); }, 0.5f},
        GroundCase{"hull",
                   [](Scene& s) {
                       s.create("g").add<ConvexHullCollider>(std::vector<Vec3>{
                           {-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}, {-3, -1, -3}, {3, -1, -3}, {3, -1, 3}, {-3, -1, 3}});
                   },
                   0.01f},  // hulls carry a 1 cm margin
        GroundCase{"lying capsule",
                   [](Scene& s) { s.create("g", {.parent = nullptr, .position = {0, -1, 0}}).add<CapsuleCollider>(1.0f, 8.0f, 0); },
                   0},
        GroundCase{"sphere", [](Scene& s) { s.create("g", {.parent = nullptr, .position = {0, -3, 0}}).add<SphereCollider>(3.0f); },
                   0}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(Lifecycle, AddingAndRemovingABodyTurnsACollidersMotionOnAndOff) {
    test::Game game;
    staticBox(game.scene(), "floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& crate = staticBox(game.scene(), "crate", {0, 3, 0}, Vec3(1));
    game.advance(0.3f);
    // Compared exactly, because a static object must not move at all.
    EXPECT_EQ(crate.transform().position().y, 3) << "static without a body";
    auto& rb = crate.add<RigidBody>();
    game.advance(1.5f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "fell and landed once it had a body";
    EXPECT_EQ(crate.get<BoxCollider>()->attachedRigidbody(), &rb);

    destroy(rb);
    // Runs a frame so the removal is processed before the crate is lifted. The reference rb must
    // not be used after this.
    game.frame();
    crate.transform().setPosition({0, 3, 0});
    game.advance(0.5f);
    EXPECT_EQ(crate.transform().position().y, 3) << "static again";
    EXPECT_EQ(crate.get<BoxCollider>()->attachedRigidbody(), nullptr);
    auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The crate's centre is at 3 and its half height is 0.5. The hit shows that the static
    // collider followed the move.
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}

TEST(Lifecycle, ADeactivatedBodyLeavesTheWorldAndComesBackWhereItWas) {
    test::Game game;
    auto& rb = ball(game.scene(), "ball", {0, 5, 0}, 0.5f, true);
    game.advance(0.2f);
    rb.gameObject().setActive(false);
    // The change of active state reaches the physics world during a frame, so inWorld() is read
    // after it.
    game.frame();
    EXPECT_FALSE(rb.inWorld());
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}));
    // A copy, so the later comparison is against the old position and not the live one.
    const Vec3 parked = rb.transform().position();
    game.advance(0.5f);
    EXPECT_EQ(rb.transform().position(), parked);
    rb.gameObject().setActive(true);
    game.frame();
    EXPECT_TRUE(rb.inWorld());
    EXPECT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}));
}

TEST(Lifecycle, TheBulletBodyStaysTheSameObjectThroughRebuilds) {
    test::Game game;
    auto& rb = ball(game.scene(), "car", {0, 0, 0});
    EXPECT_EQ(rb.bulletBody(), nullptr) << "made on registration";
    game.frame();
    // This pointer is held through the changes below. Code that keeps a Bullet body, such as a
    // vehicle, relies on it staying valid.
    btRigidBody* body = rb.bulletBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(PhysicsWorld::bodyOf(body), &rb);
    EXPECT_EQ(PhysicsWorld::colliderOf(body), rb.gameObject().get<SphereCollider>());
    rb.setIsKinematic(true);
    game.frame();
    EXPECT_TRUE(body->isKinematicObject());
    // Adding a second collider and ending kinematic mode fall in the same frame, so one rebuild
    // has to apply both: a compound shape and a dynamic body.
    game.scene().create("extra", {.parent = rb.gameObject()}).add<BoxCollider>(Vec3(0.2f));
    rb.setIsKinematic(false);
    game.frame();
    EXPECT_EQ(rb.bulletBody(), body);
    EXPECT_FALSE(body->isStaticOrKinematicObject());
    EXPECT_TRUE(body->getCollisionShape()->isCompound());
    // The filter group is the layer's bit: the ball is on layer 0, and 1 << 0 = 1.
    EXPECT_EQ(body->getBroadphaseHandle()->m_collisionFilterGroup, 1);
}

TEST(StepHooks, RunInsideEveryFixedStepAroundBulletsStep) {
    test::Game game;
    auto& rb = ball(game.scene(), "ball", {0, 0, 0});
    rb.setVelocity({1, 0, 0});
    auto& world = PhysicsWorld::current();
    std::vector<float> before, after;
    int steps = 0;
    // The id is kept so the hook can be removed later. Both hooks capture locals by reference, so
    // they must not run after this test's scope ends.
    PhysicsWorld::HookId pre = world.addPreStepHook([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        before.push_back(rb.bulletBody()->getCenterOfMassPosition().x());
        // Bullet clears forces after stepping, so a lasting push has to be added again before each
        // step.
        rb.bulletBody()->applyCentralForce(btVector3(0, 0, 50));  // as a vehicle action would
    });
    world.addPostStepHook([&](float) {
        after.push_back(rb.bulletBody()->getCenterOfMassPosition().x());
        // Removing a hook while hooks are running must be allowed. The pre-step hook has already
        // run in this third step, so it ends with three calls.
        if (++steps == 3) world.removeStepHook(pre);
    });
    game.frame(0.02f);
    game.frame(0.02f);
    ASSERT_EQ(before.size(), 2u);
    // At 1 m/s, one 0.02 s step moves the ball 0.02 m.
    EXPECT_NEAR(after[0] - before[0], 0.02f, 1e-5f) << "one step between the hooks";
    EXPECT_EQ(before[1], after[0]);
    EXPECT_GT(rb.velocity().z, 0.9f) << "forces added in a pre-step hook act in that step";
    // With time stopped no fixed steps run, so neither hook is called and the count stays at 2.
    Time::setTimeScale(0);
    game.advance(0.5f);
    EXPECT_EQ(after.size(), 2u);
    // Restored so the three frames below step again: two earlier steps plus three give five
    // post-step calls.
    Time::setTimeScale(1);
    for (int i = 0; i < 3; ++i) game.frame(0.02f);
    EXPECT_EQ(before.size(), 3u) << "removed from inside a hook after the third step";
    EXPECT_EQ(after.size(), 5u);
}

}  // namespace
