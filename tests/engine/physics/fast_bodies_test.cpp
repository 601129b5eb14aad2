/*
 * Shoots balls at a thin wall so fast that plain stepping would carry them across it, and checks
 * that continuous collision detection stops them. Wall type, radius and speed come from a table,
 * and each shot is followed frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "physics_helpers.hpp"
#include "support/test_game.hpp"

using namespace engine;
using namespace physics_test;

namespace {

enum class Wall { ThinBox, Mesh };

struct ShotCase {
    Wall wall;
    float radius;
    float speed;  // m/s
};

class FastBall : public ::testing::TestWithParam<ShotCase> {};

// A two-triangle wall in the x = 0 plane.
std::shared_ptr<TriangleMesh> wallMesh() {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{0, -5, -5}, {0, 5, -5}, {0, 5, 5}, {0, -5, 5}};
    // The triangles share the diagonal through the origin, which is just where the ball is aimed.
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

TEST_P(FastBall, NeverPassesThroughAnArenaWall) {
    const auto& c = GetParam();
    test::Game game;
    auto& wall = game.scene().create("wall");
    if (c.wall == Wall::ThinBox) wall.add<BoxCollider>(Vec3(0.1f, 10, 10));
    else wall.add<MeshCollider>(wallMesh());
    // A start offset that puts a discrete step right across the wall.
    auto& rb = ball(game.scene(), "ball", {-3.03f, 0, 0}, c.radius);
    rb.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    auto& log = rb.gameObject().add<Recorder>();
    game.frame(0.02f);
    rb.setVelocity({c.speed, 0, 0});
    float furthest = -10;
    for (int i = 0; i < 30; ++i) {
        game.frame(0.02f);
        // Keeps the maximum over all frames, so a ball that crossed and came back would still be
        // caught.
        furthest = std::max(furthest, rb.position().x);
    }
    EXPECT_LT(furthest, 0.0f) << "the ball's centre never crossed the wall";
    EXPECT_LT(rb.velocity().x, 0.5f) << "stopped or bounced back";
    EXPECT_GE(log.collisions, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FastBall,
                         ::testing::Values(ShotCase{Wall::ThinBox, 0.5f, 40}, ShotCase{Wall::ThinBox, 0.5f, 60},
                                           ShotCase{Wall::ThinBox, 0.2f, 40}, ShotCase{Wall::Mesh, 0.5f, 40},
                                           ShotCase{Wall::Mesh, 0.2f, 60}));

}  // namespace
