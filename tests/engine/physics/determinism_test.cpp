/*
 * Runs a crowded physics scene for ten seconds and checks that it ends in exactly the same state
 * when repeated, both in a new application and after a reload in a used one. The scene is built
 * from a fixed random seed, stepped in frames of one fixed step, and reduced to a hash of all body
 * states. Equal hashes stand for equal runs, so whatever feeds the simulation must be the same and
 * come in the same order each time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/core/scene.hpp"
#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// A walled pit with a seeded heap of boxes, balls and capsules thrown in,
// a hinged gate and a kinematic sweeper: contacts, stacking, sleeping,
// joints and kinematic pushes all take part.
void buildPile(Scene& s) {
    // The generator is local and seeded anew, so each build draws the same sequence. Adding,
    // removing or moving a draw changes all the values drawn after it.
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> u(-1, 1);
    staticBox(s, "floor", {0, -0.5f, 0}, {20, 1, 20});
    staticBox(s, "wall N", {0, 2, 10}, {20, 4, 0.2f});
    staticBox(s, "wall S", {0, 2, -10}, {20, 4, 0.2f});
    staticBox(s, "wall E", {10, 2, 0}, {0.2f, 4, 20});
    staticBox(s, "wall W", {-10, 2, 0}, {0.2f, 4, 20});
    auto& goal = s.create("goal", {.parent = nullptr, .position = {0, 1, 8}});
    goal.add<BoxCollider>(Vec3(4, 2, 2)).setIsTrigger(true);
    for (int i = 0; i < 18; ++i) {
        // Braced lists are evaluated left to right, so each draw always lands in the same field.
        // The heights range from 2 to 8 m.
        auto& g = s.create("thing " + std::to_string(i),
                           {.parent = nullptr, .position = {6 * u(rng), 2 + 3 * (u(rng) + 1), 6 * u(rng)}, .rotation = {90 * u(rng), 180 * u(rng), 0}});
        switch (i % 3) {
            case 0: g.add<BoxCollider>(Vec3(0.6f + 0.3f * u(rng), 0.5f, 0.8f)); break;
            case 1: g.add<SphereCollider>(0.4f + 0.1f * u(rng)); break;
            default: g.add<CapsuleCollider>(0.25f, 1.2f, 2); break;
        }
        auto& rb = g.add<RigidBody>();
        rb.setMass(1 + u(rng) * 0.5f);
        rb.setVelocity({8 * u(rng), 4 * u(rng), 8 * u(rng)});
        rb.setAngularVelocity({u(rng), u(rng), u(rng)});
    }
    auto& gate = s.create("gate", {.parent = nullptr, .position = {-5, 1.5f, 0}});
    gate.add<BoxCollider>(Vec3(0.2f, 2, 3));
    gate.add<RigidBody>().setMass(5);
    auto& hinge = gate.add<HingeJoint>();
    hinge.setAxis({0, 1, 0});
    // Half of the gate's 3 m length, so it swings about its edge instead of its middle.
    hinge.setAnchor({0, 0, -1.5f});
    auto& sweeper = s.create("sweeper", {.parent = nullptr, .position = {0, 0.5f, -6}});
    sweeper.add<BoxCollider>(Vec3(6, 1, 0.5f));
    sweeper.add<RigidBody>().setIsKinematic(true);
}

class Sweep : public Script {
public:
    void fixedUpdate() override {
        // The target builds on the current rotation, so the sweeper keeps turning by the same
        // amount in each step.
        if (auto* rb = gameObject().get<RigidBody>()) rb->moveRotation(rb->rotation() * angleAxis(1.5f, kUp));
    }
};

// The result of find is used unchecked, so buildPile has to run first: it creates the sweeper.
void addSweep(Scene& s) { s.find("sweeper")->add<Sweep>(); }

// Works on the bits of the floats, so a difference in the last place, or between 0 and -0, changes
// the result. Each body adds 13 values, and because mixing depends on order, the order in which
// objects are listed counts too.
std::uint64_t stateHash() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (GameObject* g : allLoadedObjects())
        if (auto* rb = g->get<RigidBody>()) {
            const Vec3 p = rb->position(), v = rb->velocity(), w = rb->angularVelocity();
            const Quat q = rb->rotation();
            for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z}) mix(f);
        }
    return h;
}

test::GameOptions pileOptions() {
    test::GameOptions o;
    o.buildList = {{"pile", [](Scene& s) {
                        buildPile(s);
                        addSweep(s);
                    }}};
    return o;
}

// Ten seconds as 500 frames of one fixed step each, whatever phase the
// engine's step accumulator is in.
void tenSeconds(test::Game& game) {
    for (int i = 0; i < 500; ++i) game.frame(0.02f);
}

std::uint64_t runFresh() {
    test::Game game(pileOptions());
    game.loadScene("pile");
    tenSeconds(game);
    // The hash reads the loaded objects, so it must be taken while the game still exists; the
    // return value is computed before the local game is destroyed.
    return stateHash();
}

TEST(Determinism, ASeededTenSecondSceneEndsInTheSameStateInFreshApplications) {
    const std::uint64_t first = runFresh();
    const std::uint64_t second = runFresh();
    EXPECT_EQ(first, second);
}

TEST(Determinism, ReloadingTheSceneInTheSameApplicationReplaysIt) {
    // Finished before the other game is created, so the two applications never exist together.
    const std::uint64_t fresh = runFresh();
    test::Game game(pileOptions());
    game.loadScene("pile");
    // 1.13 s is 56.5 steps, so the reload happens with the engine part of the way through a step.
    game.advance(1.13f);  // a different history first
    game.loadScene("pile");
    tenSeconds(game);
    EXPECT_EQ(stateHash(), fresh);
}

}  // namespace
