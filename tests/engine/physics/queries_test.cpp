/*
 * Checks raycasts, sphere casts and overlap queries against layer masks and trigger settings, then
 * the layer matrix that decides which bodies collide. Tests build objects in a fresh test::Game,
 * run a frame or more so physics knows them, and ask through static Physics calls. Layer names,
 * the matrix and the global trigger setting are also reached through static calls, not through the
 * scene. Expected distances follow from box centres and half sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// A layer index, not a mask: queries need 1u << kCars, which is 256.
constexpr int kCars = 8;

// Along +x from the origin: a trigger at 2, an "Ignore Raycast" box at 3.5,
// a default-layer box at 5, a box on the game layer "Cars" at 10.
class RayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LayerMask::setLayerName(kCars, "Cars");
        auto& zone = game.scene().create("zone", {.parent = nullptr, .position = {2, 0, 0}});
        // A unit box centred at x = 2 spans 1.5 to 2.5, so a ray from the origin meets it at 1.5.
        // The other boxes are also met half a unit before their centres.
        zone.add<BoxCollider>(Vec3(1)).setIsTrigger(true);
        staticBox(game.scene(), "ignored", {3.5f, 0, 0}, Vec3(1), Physics::kIgnoreRaycastLayer);
        staticBox(game.scene(), "wall", {5, 0, 0}, Vec3(1));
        // The car has the body but no collider; its child door has the collider. This lets tests
        // tell the collider's object from the body's object.
        auto& car = game.scene().create("car", {.parent = nullptr, .position = {10, 0, 0}, .layer = kCars});
        car.add<RigidBody>().setUseGravity(false);
        game.scene().create("door", {.parent = car, .position = {0, 0, 0}}).add<BoxCollider>(Vec3(1));
        // Registers the new colliders and body with physics before a test sends its first query.
        game.frame();
    }
    test::Game game;
};

struct RayCase {
    const char* name;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // object hit, "" for none
    float distance;
};

// Uses WithParamInterface because RayFixture already derives from ::testing::Test; TestWithParam
// would bring in a second Test base.
class RayCases : public RayFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, RespectLayerMasksAndTriggers) {
    const auto& c = GetParam();
    auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, c.mask, c.triggers);
    // An empty name expects a miss, so return before the hit is dereferenced.
    if (!*c.expected) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    // Goes through the collider, since hit->gameObject() names the body's object: "car" where the
    // table expects "door".
    EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at x = 0 along +x, so the hit's x equals its distance, and the face it meets
    // points back along -x.
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
}

// The masks peel away obstacles in turn. The default mask leaves out the Ignore Raycast layer, so
// without triggers the ray passes the box at 3.5 and stops at 5 - 0.5 = 4.5. With all layers it
// stops at 3.5 - 0.5 = 3.0. Cars alone gives 10 - 0.5 = 9.5, and no fixture object is on layer 9.
INSTANTIATE_TEST_SUITE_P(
    Table, RayCases,
    ::testing::Values(RayCase{"default", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "zone", 1.5f},
                      RayCase{"no triggers", Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "wall", 4.5f},
                      RayCase{"everything", Physics::kAllLayers, QueryTriggerInteraction::Ignore, "ignored", 3.0f},
                      RayCase{"cars only", 1u << kCars, QueryTriggerInteraction::Collide, "door", 9.5f},
                      RayCase{"nothing there", 1u << 9, QueryTriggerInteraction::Collide, "", 0}),
    [](const auto& info) {
        // Google Test accepts letters, digits and underscores in parameter names, so spaces must
        // be replaced, and the results must stay unique.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(RayFixture, AHitOnAChildColliderNamesTheColliderBodyAndBodyTransform) {
    // The name "Cars" resolves because SetUp registered it. Collider is the child's, while body,
    // transform and game object are the parent's.
    auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::getMask({"Cars"}));
    ASSERT_TRUE(hit);
    auto* car = game.scene().find("car");
    EXPECT_EQ(hit->collider, game.scene().find("door")->get<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, car->get<RigidBody>());
    EXPECT_EQ(hit->transform, &car->transform());
    EXPECT_EQ(&hit->gameObject(), car);
}

TEST_F(RayFixture, RaysSeeObjectsMovedSinceTheLastStepAndStopAtTheirLength) {
    // No frame runs between this move and the raycast, so the query itself has to pick up the new
    // transform.
    game.scene().find("wall")->transform().setPosition({20, 0, 0});
    auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "door");
    // The door's near face is at 9.5, just beyond this ray's length of 9.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 9.0f, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    // A zero direction counts as a miss.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}));
    auto all = Physics::raycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.collider->gameObject().name());
    // Results come nearest first: 1.5, 3.0, 9.5, 19.5. The wall was created before the door, so
    // creation order would fail here.
    EXPECT_EQ((std::vector<std::string>{"zone", "ignored", "door", "wall"}), names);
}

TEST_F(RayFixture, GlobalTriggerSettingDecidesForUseGlobal) {
    Physics::setQueriesHitTriggers(false);
    // No trigger argument is passed, so the global setting applies and the zone at 1.5 is skipped.
    auto hit = Physics::raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "wall");
}

TEST_F(RayFixture, SphereCastFindsWhatARayWouldMiss) {
    // 1.2 m above the boxes' centres: a ray passes over them, a 0.8 m sphere does not.
    EXPECT_FALSE(Physics::raycast({0, 1.2f, 0}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    // The box tops are at y = 0.5, which is 0.7 below the sphere's path and within its 0.8 radius.
    // With all layers allowed, the box at 3.5 is the first solid one touched.
    auto hit = Physics::sphereCast({0, 1.2f, 0}, 0.8f, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "ignored");
}

TEST(Queries, OverlapSphereListsEachColliderOnceAndRespectsMasksAndTriggers) {
    test::Game game;
    auto& soldier = game.scene().create("soldier", {.parent = nullptr, .position = {0, 0, 0}});
    soldier.add<BoxCollider>(Vec3(0.5f, 1.8f, 0.5f));
    soldier.add<SphereCollider>(0.3f, Vec3(0, 0.5f, 0));
    soldier.add<SphereCollider>(6.0f).setIsTrigger(true);  // a detection sphere
    soldier.add<RigidBody>().setUseGravity(false);
    auto& head = game.scene().create("head", {.parent = soldier, .position = {0, 1, 0}});
    head.add<SphereCollider>(0.2f);
    staticBox(game.scene(), "crate", {2, 0, 0}, Vec3(1), 9);
    staticBox(game.scene(), "far", {30, 0, 0}, Vec3(1));
    game.frame();

    // Sorted so the checks don't depend on result order. Duplicates stay in, which shows that one
    // object's three colliders are listed separately.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The query reaches x = 2.5 and so overlaps the crate, which starts at x = 1.5, but not the
    // box at 30.
    const auto all = Physics::overlapSphere({0.5f, 0, 0}, 2.0f);
    EXPECT_EQ(all.size(), 5u) << "box, small sphere, trigger, head and crate";
    EXPECT_EQ((std::vector<std::string>{"crate", "head", "soldier", "soldier", "soldier"}), names(all));
    EXPECT_EQ(names(Physics::overlapSphere({0.5f, 0, 0}, 2.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)).size(), 4u);
    EXPECT_EQ((std::vector<std::string>{"crate"}), names(Physics::overlapSphere({0.5f, 0, 0}, 2.0f, 1u << 9)));
    // This point is about 18 units from the soldier, well outside even the 6-unit detection
    // sphere.
    EXPECT_TRUE(Physics::overlapSphere({15, 10, 0}, 1.0f).empty());
    // Mask 1u selects layer 0, which drops the crate. The head's collider has no body of its own
    // and must report the soldier's.
    for (Collider* c : Physics::overlapSphere({0.5f, 0, 0}, 2.0f, 1u)) {
        if (&c->gameObject() == &head) {
            EXPECT_EQ(c->attachedRigidbody(), soldier.get<RigidBody>());
        }
    }
}

// The ignore flag is applied to the pair 8 and 9 whatever layers the two objects use, so a row can
// also test pairs the setting must leave alone.
struct MatrixCase {
    int ballLayer;
    int floorLayer;
    bool ignore;
    bool lands;
};

class LayerMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(LayerMatrix, IgnoredLayerPairsPassThroughEachOther) {
    const auto& c = GetParam();
    test::Game game;
    Physics::ignoreLayerCollision(8, 9, c.ignore);
    // Asked in reverse order to show that the setting is symmetric.
    EXPECT_EQ(Physics::getIgnoreLayerCollision(9, 8), c.ignore);
    staticBox(game.scene(), "floor", {0, -0.5f, 0}, {10, 1, 10}, c.floorLayer);
    auto& rb = ball(game.scene(), "ball", {0, 2, 0}, 0.5f, true, c.ballLayer);
    game.advance(1.5f);
    if (c.lands) {
        // The floor's top is at y = 0, so a landed ball's centre rests at its radius, 0.5.
        EXPECT_NEAR(rb.position().y, 0.5f, 0.05f);
    } else {
        EXPECT_LT(rb.position().y, -2.0f);
    }
}

// The first two rows swap the layers of ball and floor. The third clears the setting, and the last
// two use pairs 0/9 and 8/8, which ignoring 8/9 must not affect.
INSTANTIATE_TEST_SUITE_P(Table, LayerMatrix,
                         ::testing::Values(MatrixCase{8, 9, true, false}, MatrixCase{9, 8, true, false},
                                           MatrixCase{8, 9, false, true}, MatrixCase{0, 9, true, true},
                                           MatrixCase{8, 8, true, true}));

TEST(Queries, ChangingTheMatrixAtRunTimeAppliesToObjectsAlreadyTouching) {
    test::Game game;
    staticBox(game.scene(), "floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
    auto& rb = ball(game.scene(), "ball", {0, 0.5f, 0}, 0.5f, true, 8);
    game.advance(0.5f);
    ASSERT_NEAR(rb.position().y, 0.5f, 0.02f);
    // The ball is already resting, so the change has to end an existing contact, not merely stop
    // new ones.
    Physics::ignoreLayerCollision(8, 9);
    game.advance(1.0f);
    EXPECT_LT(rb.position().y, -1.0f);
}

TEST(Queries, LayerNamesAndMasks) {
    test::Game game;
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::nameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::nameToLayer("UI"), kUILayer);
    // An unregistered name gives -1. It is checked before the name is set below.
    EXPECT_EQ(LayerMask::nameToLayer("Ball"), -1);
    EXPECT_EQ(LayerMask::layerToName(1), "TransparentFX");
    EXPECT_TRUE(LayerMask::setLayerName(12, "Ball"));
    // Layers are bits of a 32-bit mask, so 31 is the last usable index.
    EXPECT_FALSE(LayerMask::setLayerName(32, "Nope"));
    // Unknown names add no bit: 4096 + 16 = 4112.
    EXPECT_EQ(LayerMask::getMask({"Ball", "Water", "no such"}), (1u << 12) | (1u << 4));
}

}  // namespace
