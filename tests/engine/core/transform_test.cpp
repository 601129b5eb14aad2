/*
 * Pins the conventions behind rotations and the transform hierarchy: Euler angles are in degrees,
 * forward is +z, and a parent's scale, rotation and position apply to its children in that order.
 * The Euler tests work on plain quaternions, while each tree test starts its own game and creates
 * objects in that game's scene. Values are compared with a small tolerance, as they come out of
 * float trigonometry.
 */
#include <gtest/gtest.h>

#include "engine/core/application.hpp"
#include "engine/core/tags.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, AppliesZThenXThenY) {
    // z 90 turns +x to +y; x 90 then turns +y to +z; y 90 turns +z to +x.
    const engine::Quat q = engine::fromEuler({90, 90, 90});
    // Another order shows up here: x first would leave +x alone, y would turn it to -z, and z
    // would leave that as it is.
    expectNear(q * Vec3(1, 0, 0), Vec3(1, 0, 0));
    const engine::Quat zOnly = engine::fromEuler({0, 0, 90});
    expectNear(zOnly * Vec3(1, 0, 0), Vec3(0, 1, 0));
    const engine::Quat yOnly = engine::fromEuler({0, 90, 0});
    expectNear(yOnly * Vec3(0, 0, 1), Vec3(1, 0, 0));
    const engine::Quat xOnly = engine::fromEuler({90, 0, 0});
    expectNear(xOnly * Vec3(0, 0, 1), Vec3(0, -1, 0));
}

TEST(Euler, RoundTripsThroughAngles) {
    const Vec3 cases[] = {{10, 20, 30}, {-30, 200, 5}, {80, 45, 170}, {0, 359, 0}, {350, 10, 20}};
    for (const Vec3& e : cases) {
        const engine::Quat q = engine::fromEuler(e);
        const engine::Quat back = engine::fromEuler(engine::toEuler(q));
        // q and -q are the same rotation, so the sign of the dot product is dropped. The angles
        // themselves are not compared, as 350 may come back as -10.
        EXPECT_GT(std::abs(glm::dot(q, back)), 0.9999f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTree, WorldValuesFollowTheParentAndSetParentKeepsWorldPose) {
    test::Game game;
    auto& parent = game.scene().create("p", {.position = {10, 0, 0}, .rotation = {0, 90, 0}, .scale = {2, 2, 2}});
    auto& child = game.scene().create("c", {.parent = parent, .position = {0, 0, 1}});
    // The offset (0, 0, 1) is scaled to (0, 0, 2), turned by y 90 to (2, 0, 0) and then moved by
    // (10, 0, 0).
    expectNear(child.transform().position(), Vec3(12, 0, 0));
    expectNear(child.transform().forward(), Vec3(1, 0, 0));
    child.transform().setPosition({10, 5, 0});
    // The way back: the world offset (0, 5, 0) is unchanged by the y turn, and dividing by the
    // scale 2 gives 2.5.
    expectNear(child.transform().localPosition(), Vec3(0, 2.5f, 0));

    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), Vec3(10, 5, 0));
    // With no parent left to supply the factor 2, the local scale has to take it over.
    expectNear(child.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(parent.transform().childCount(), 0u);
}

TEST(TransformTree, LookAtAndRotateAround) {
    test::Game game;
    auto& t = game.scene().create("cam").transform();
    t.setPosition({0, 0, -10});
    t.lookAt(Vec3(10, 0, -10));
    expectNear(t.forward(), Vec3(1, 0, 0));

    t.setPosition({5, 0, 0});
    t.setRotation(engine::quatIdentity());
    t.rotateAround(Vec3(0, 0, 0), Vec3(0, 1, 0), 90);
    // The offset from the pivot, (5, 0, 0), turns to (0, 0, -5). The object turns by the same
    // angle, so forward goes from +z to +x.
    expectNear(t.position(), Vec3(0, 0, -5));
    expectNear(t.forward(), Vec3(1, 0, 0));
}

TEST(TransformTree, DeactivatingAParentHidesChildrenFromTagSearch) {
    test::Game game;
    engine::Tags::add("Player");
    auto& parent = game.scene().create("p");
    auto& child = game.scene().create("c", {.parent = parent, .tag = "Player"});
    EXPECT_EQ(engine::findWithTag("Player"), &child);
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(engine::findWithTag("Player"), nullptr);
}

}  // namespace
