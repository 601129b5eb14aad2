// The agent where no mesh is baked: straight at the destination in its own
// height plane, speeding up and braking at its acceleration, halting at the
// stopping distance, turning at its angular speed, and driving a body the
// way the body moves (transform, kinematic move, or velocity).
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "support/test_game.hpp"

namespace {

using engine::NavMeshAgent;
using engine::Vec3;

float flatDist(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class StraightAgent : public ::testing::Test {
protected:
    NavMeshAgent& makeAgent(Vec3 at = {0, 1, 0}) {
        obj = &game.scene().create("Walker", {.position = at});
        agent = &obj->add<NavMeshAgent>();
        game.frame(0.02f);
        return *agent;
    }
    Vec3 pos() const { return obj->transform().position(); }

    test::Game game;
    engine::GameObject* obj = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(StraightAgent, WalksToTheDestinationAndHalts) {
    makeAgent();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
    ASSERT_TRUE(agent->setDestination({0, 5, 14}));
    EXPECT_FALSE(agent->onNavMesh());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 14.0f, 1e-4f);

    // 14 m at 3.5 m/s: about four seconds, plus a little to speed up and brake.
    game.advance(1.0f, 0.02f);
    EXPECT_NEAR(agent->velocity().z, 3.5f, 0.05f) << "at top speed within a second";
    EXPECT_LT(agent->remainingDistance(), 14.0f - 2.0f);
    EXPECT_TRUE(game.advanceUntil([&] { return !agent->hasPath(); }, 5.0f, 0.02f));
    EXPECT_LT(flatDist(pos(), {0, 0, 14}), 0.01f);
    EXPECT_FLOAT_EQ(pos().y, 1.0f) << "keeps its own height";
    EXPECT_EQ(agent->velocity(), Vec3(0));
    game.advance(0.5f, 0.02f);
    EXPECT_LT(flatDist(pos(), {0, 0, 14}), 0.01f) << "no overshoot, no creeping";
}

TEST_F(StraightAgent, StopsAtTheStoppingDistance) {
    for (float stop : {0.0f, 2.5f, 10.0f}) {
        SCOPED_TRACE(stop);
        makeAgent({100, 0, 0});
        agent->stoppingDistance = stop;
        agent->setDestination({100, 0, -8});
        game.advance(5.0f, 0.02f);
        EXPECT_FALSE(agent->hasPath());
        EXPECT_NEAR(flatDist(pos(), {100, 0, -8}), std::min(stop, 8.0f), 0.02f);
    }
}

TEST_F(StraightAgent, TurnsAtItsAngularSpeed) {
    makeAgent();
    agent->speed = 0.5f;
    agent->setDestination({-10, 0, 0});  // a quarter turn to the left
    game.advance(0.5f, 0.02f);
    const Vec3 fwd = obj->transform().forward();
    EXPECT_NEAR(engine::angleBetween(fwd, {0, 0, 1}), 60.0f, 1.5f) << "120 degrees a second";
    game.advance(1.0f, 0.02f);
    EXPECT_NEAR(engine::angleBetween(obj->transform().forward(), {-1, 0, 0}), 0.0f, 0.5f);

    agent->updateRotation = false;
    agent->setDestination({0, 0, 10});
    game.advance(0.5f, 0.02f);
    EXPECT_NEAR(engine::angleBetween(obj->transform().forward(), {-1, 0, 0}), 0.0f, 0.5f);
}

TEST_F(StraightAgent, DisabledOrResetItHoldsStill) {
    makeAgent();
    agent->setDestination({0, 0, 20});
    game.advance(1.0f, 0.02f);
    const Vec3 at = pos();
    agent->setEnabled(false);
    game.advance(1.0f, 0.02f);
    EXPECT_EQ(pos(), at);
    agent->setEnabled(true);
    agent->resetPath();
    game.advance(1.0f, 0.02f);
    EXPECT_EQ(pos(), at);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(StraightAgent, DrivesBodies) {
    // A dynamic body on a floor walks by its velocity; a kinematic one is moved.
    game.scene().create("Floor", {.position = {0, -0.5f, 0}}).add<engine::BoxCollider>(Vec3(200, 1, 200));
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        obj = &game.scene().create("Soldier", {.position = {kinematic ? 20.0f : 0.0f, 1, 0}});
        obj->add<engine::CapsuleCollider>(0.4f, 2.0f);
        auto& rb = obj->add<engine::RigidBody>();
        rb.setFreezeRotation(true);
        rb.setIsKinematic(kinematic);
        agent = &obj->add<NavMeshAgent>();
        game.advance(0.5f, 0.02f);  // settle on the floor
        const Vec3 start = pos();
        agent->stoppingDistance = 1;
        agent->setDestination(start + Vec3(6, 0, 0));
        EXPECT_TRUE(game.advanceUntil([&] { return !agent->hasPath(); }, 5.0f, 0.02f));
        game.advance(0.3f, 0.02f);
        EXPECT_NEAR(flatDist(pos(), start + Vec3(6, 0, 0)), 1.0f, 0.1f);
        EXPECT_NEAR(pos().y, start.y, 0.05f) << "stays on the floor";
        EXPECT_LT(glm::length(rb.velocity()), 0.05f);
        EXPECT_LT(engine::angleBetween(obj->transform().forward(), {1, 0, 0}), 1.0f) << "turned to where it walked";
    }
}

}  // namespace
