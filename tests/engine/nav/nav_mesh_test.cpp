// Navigation meshes baked from static colliders and agents walking on them:
// around a wall, stopping short, the nearest reachable point, and what the
// bake leaves out (bodies, triggers, inactive objects).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_surface.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "support/test_game.hpp"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshSurface;
using engine::Vec3;

// Leaves height out, because a baked mesh only approximates the floor's y; the tests check y
// separately with a wider tolerance.
float flatDist(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A 40 x 40 m floor (top at y = 0) with a wall across the middle from
// x = -20 to x = 12, leaving a gap on the +x side.
class Arena : public ::testing::Test {
protected:
    // Does not bake, so a test can add its own boxes first; each test calls bake() once its
    // geometry is complete. The floor must stay the first box made, since a later test fetches it
    // as child 0 of the root.
    Arena() {
        root = &game.scene().create("Arena");
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        box("Wall", {-4, 1, 0}, {32, 2, 1});
        surface = &root->add<NavMeshSurface>();
    }
    // `at` is the centre of the box: the floor, 1 m thick at y = -0.5, has its top at 0. The root
    // stands at the origin, so local positions are also world positions.
    engine::GameObject& box(const char* name, Vec3 at, Vec3 size) {
        auto& o = game.scene().create(name, {.parent = *root, .position = at});
        o.add<engine::BoxCollider>(size);
        return o;
    }
    // The agent is not parented to the arena's root, so switching the root off leaves it active.
    // It gets one frame before the test gives it a destination.
    NavMeshAgent& agentAt(Vec3 at) {
        auto& o = game.scene().create("Agent", {.position = at});
        auto& a = o.add<NavMeshAgent>();
        a.speed = 6;
        a.acceleration = 20;
        game.frame(0.02f);
        return a;
    }
    // Whether p is inside the wall, widened by the agent's radius less a little.
    static bool inWall(const Vec3& p) { return p.x < 12.3f && std::abs(p.z) < 0.8f; }

    test::Game game;
    engine::GameObject* root = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(Arena, PathsGoRoundTheWall) {
    ASSERT_TRUE(surface->bake());
    const NavMesh& mesh = *surface->navMesh();
    EXPECT_GT(mesh.polygonCount(), 2);
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.findPath({0, 0, -10}, {0, 0, 10}, corners));
    // A straight path would have just its two ends; a third corner proves at least one bend.
    ASSERT_GE(corners.size(), 3u) << "not straight through";
    EXPECT_LT(flatDist(corners.front(), {0, 0, -10}), 0.3f);
    EXPECT_LT(flatDist(corners.back(), {0, 0, 10}), 0.3f);
    for (const Vec3& c : corners) {
        EXPECT_NEAR(c.y, 0.0f, 0.3f) << "on the floor";
        EXPECT_FALSE(inWall(c));
    }
    // Round the wall's open end, keeping the agent's radius off it.
    float maxX = -1e9f;
    for (const Vec3& c : corners) maxX = std::max(maxX, c.x);
    EXPECT_GT(maxX, 12.3f);
    EXPECT_LT(maxX, 14.0f);

    EXPECT_FALSE(mesh.findPath({0, 30, -10}, {0, 0, 10}, corners)) << "the start is far off the mesh";
    EXPECT_TRUE(mesh.samplePosition({5, 0.5f, 5}, 1.0f).has_value());
    // This point is inside the wall, halfway up: the top is 1 m above it and the floor 1 m below,
    // both beyond the 0.5 m search.
    EXPECT_FALSE(mesh.samplePosition({0, 1, 0}, 0.5f).has_value()) << "the top of the wall is not walkable ground near there";
}

TEST_F(Arena, AgentWalksRoundTheWallAndStopsShort) {
    ASSERT_TRUE(surface->bake());
    game.frame(0.02f);  // the surface takes part from its registration
    for (float stop : {0.0f, 3.0f}) {
        SCOPED_TRACE(stop);
        NavMeshAgent& a = agentAt({-10, 0, -8});
        a.stoppingDistance = stop;
        ASSERT_TRUE(a.setDestination({-10, 0, 8}));
        EXPECT_TRUE(a.onNavMesh());
        // Even hugging the wall's end at x = 12, the way from x = -10 and back is about 47 m,
        // against 16 m straight across.
        EXPECT_GT(a.remainingDistance(), 45.0f) << "the way round is much longer than straight";
        bool crossed = false;
        const bool arrived = game.advanceUntil(
            [&] {
                // Latches a crossing seen at any check. At 6 m/s a 0.02 s step covers 0.12 m, too
                // little to jump the 1.6 m deep band unseen.
                crossed = crossed || inWall(a.transform().position());
                return !a.hasPath();
            },
            20.0f, 0.02f);
        EXPECT_TRUE(arrived);
        EXPECT_FALSE(crossed) << "walked through the wall";
        const Vec3 p = a.transform().position();
        EXPECT_NEAR(p.y, 0.0f, 0.3f);
        if (stop == 0) EXPECT_LT(flatDist(p, {-10, 0, 8}), 0.05f);
        else EXPECT_NEAR(a.remainingDistance(), stop, 0.05f) << "stopped that far along the path";
        // Clears the agent away before the next round puts another one on the same spot.
        engine::destroy(a.gameObject());
    }
}

TEST_F(Arena, AnUnreachableTargetGivesTheNearestReachablePoint) {
    // A walled pen in a corner: its inside is a mesh island the agent cannot reach.
    box("Pen north", {15, 1, 19.5f}, {10, 2, 1});
    box("Pen south", {15, 1, 10.5f}, {10, 2, 1});
    box("Pen west", {10.5f, 1, 15}, {1, 2, 10});
    box("Pen east", {19.5f, 1, 15}, {1, 2, 10});
    ASSERT_TRUE(surface->bake());
    std::vector<Vec3> corners;
    // Still returns true: an unreachable target shortens the path, while a start off the mesh
    // makes the call fail.
    ASSERT_TRUE(surface->navMesh()->findPath({-10, 0, 15}, {15, 0, 15}, corners));
    const Vec3 end = corners.back();
    EXPECT_FALSE(end.x > 10 && end.x < 20 && end.z > 10 && end.z < 20) << "ends outside the pen";
    // Distance from the end to the pen's outer square, 10 to 20 on both axes; an axis inside that
    // range counts 0. An end at (9.5, 15) gives dx = 0.5, dz = 0, so 0.5 m.
    const float dx = std::max({10 - end.x, 0.0f, end.x - 20}), dz = std::max({10 - end.z, 0.0f, end.z - 20});
    EXPECT_LT(std::hypot(dx, dz), 1.0f) << "against its walls";
}

TEST_F(Arena, BodiesTriggersAndInactiveObjectsAreNotBaked) {
    auto& crate = box("Crate", {5, 1, -10}, {4, 2, 4});
    crate.add<engine::RigidBody>();
    box("Zone", {-10, 1, -10}, {4, 2, 4}).get<engine::BoxCollider>()->setIsTrigger(true);
    box("Hidden", {-10, 1, 10}, {4, 2, 4}).setActive(false);
    ASSERT_TRUE(surface->bake());
    const NavMesh& mesh = *surface->navMesh();
    // Floor points under the centres of the three boxes. Had a box been baked, its 4 x 4 m
    // footprint would leave no floor within 0.3 m of its point.
    for (Vec3 p : {Vec3(5, 0, -10), Vec3(-10, 0, -10), Vec3(-10, 0, 10)}) {
        const auto on = mesh.samplePosition(p, 0.3f);
        EXPECT_TRUE(on.has_value()) << p.x << " " << p.z << ": walkable floor";
    }
    EXPECT_TRUE(engine::isStaticNavCollider(*root->transform().child(0).gameObject().get<engine::BoxCollider>()));
    EXPECT_FALSE(engine::isStaticNavCollider(*crate.get<engine::BoxCollider>()));
}

TEST_F(Arena, WithoutAnActiveSurfaceTheAgentGoesStraight) {
    ASSERT_TRUE(surface->bake());
    game.frame(0.02f);
    root->setActive(false);
    NavMeshAgent& a = agentAt({-10, 0, -8});
    ASSERT_TRUE(a.setDestination({-10, 0, 8}));
    EXPECT_FALSE(a.onNavMesh());
    // Straight through the wall, from z = -8 to z = 8.
    EXPECT_NEAR(a.remainingDistance(), 16.0f, 1e-3f);
    root->setActive(true);
    // No frame runs after the root is switched back on, so the surface must count again at once.
    // The destination is set anew to get a path over the mesh.
    ASSERT_TRUE(a.setDestination({-10, 0, 8}));
    EXPECT_TRUE(a.onNavMesh());
}

TEST_F(Arena, ABodyOnAWallTopKeepsToItWhenItsTargetIsBelow) {
    box("Rampart", {15, 3, 0}, {4, 6, 30});  // top at y = 6, from z = -15 to 15
    ASSERT_TRUE(surface->bake());
    game.frame(0.02f);
    auto& o = game.scene().create("Soldier", {.position = {15, 6, 10}});
    // Centred 0.9 m up with a height of 1.8 m, the capsule has its lowest point at the object's
    // position, so y = 6 stands right on the rampart.
    o.add<engine::CapsuleCollider>(0.3f, 1.8f, 1, Vec3(0, 0.9f, 0));
    auto& rb = o.add<engine::RigidBody>();
    rb.setFreezeRotation(true);
    auto& a = o.add<NavMeshAgent>();
    game.advance(0.3f, 0.02f);
    ASSERT_TRUE(a.setDestination({0, 0, -18}));  // down on the floor, off the wall's far end
    EXPECT_TRUE(a.onNavMesh());
    // destination() gives the point the agent settled for, not the floor point at y = 0 that was
    // asked for.
    EXPECT_NEAR(a.destination().y, 6.0f, 0.3f) << "the nearest reachable point is on the wall";
    EXPECT_TRUE(game.advanceUntil([&] { return !a.hasPath(); }, 15.0f, 0.02f));
    const Vec3 p = o.transform().position();
    EXPECT_NEAR(p.y, 6.0f, 0.1f) << "did not fall off";
    EXPECT_LT(p.z, -13.0f) << "walked to the end nearest the target";
}

TEST(NavMeshBake, PlanesAndEmptyInput) {
    engine::NavGeometry nothing;
    EXPECT_EQ(NavMesh::bake(nothing), nullptr);
    engine::NavGeometry ground;
    // A plane through y = 2 facing up. It has no edges of its own, so the bounds below decide
    // where the mesh ends: x = 30 lies outside -10 to 10 and is not covered.
    ground.planes.push_back({{0, 2, 0}, {0, 1, 0}});
    engine::NavBakeSettings s;
    s.bounds = {{-10, 0, -10}, {10, 5, 10}};
    auto mesh = NavMesh::bake(ground, s);
    ASSERT_NE(mesh, nullptr);
    const auto p = mesh->samplePosition({3, 2.5f, -4}, 1.0f);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->y, 2.0f, 0.25f);
    EXPECT_FALSE(mesh->covers({30, 2, 0})) << "cut to the bounds";
}

}  // namespace
