// The circling prop: 20 x speedMod degrees a second about the vertical
// through where its target stood at the start, facing that centre; speed 0
// only turns it to face the centre once.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/arena/rotate_around.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;

TEST(RotateAround, CirclesTheTargetsStartingPlaceFacingIt) {
    struct Case {
        float speedMod;
        float degreesAfterHalfASecond;
    };
    for (const Case c : {Case{10, 100}, Case{0, 0}, Case{-3, -30}}) {
        test::Game game;
        auto& centre = game.scene().create("Centre", {.position = {1, 0, 2}});
        auto& prop = game.scene().create("Prop", {.position = {6, 3, 2}});
        auto& s = prop.add<arena::RotateAround>();
        s.target = centre;
        s.speedMod = c.speedMod;
        game.frame();
        centre.transform().setPosition({50, 0, 50});  // not followed
        game.advance(0.5f - 1.0f / 60);

        EXPECT_EQ(s.point, Vec3(1, 0, 2));
        const Vec3 from = Vec3(5, 0, 0);
        const Vec3 p = prop.transform().position();
        const Vec3 now = Vec3(p.x - 1, 0, p.z - 2);
        EXPECT_NEAR(p.y, 3, 1e-4f) << c.speedMod;
        EXPECT_NEAR(glm::length(now), 5, 1e-3f) << c.speedMod;
        EXPECT_NEAR(engine::signedAngle(from, now, engine::kUp), c.degreesAfterHalfASecond, 0.5f) << c.speedMod;
        // Still looking at the centre point (level with it only in yaw).
        const Vec3 f = prop.transform().forward();
        const Vec3 toCentre = glm::normalize(Vec3(1, 0, 2) - p);
        EXPECT_GT(glm::dot(f, toCentre), 0.999f) << c.speedMod;
    }
}

}  // namespace
