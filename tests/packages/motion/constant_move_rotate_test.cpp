// The constant mover: rates in the object's own axes, per second of game
// time, and nothing while switched off.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "packages/motion/constant_move_rotate.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;

TEST(ConstantMoveRotate, MovesAndTurnsInItsOwnAxesUntilDisabled) {
    test::Game game;
    auto& obj = game.scene().create("Sign", {.rotation = {0, 90, 0}});  // local +z is world +x
    auto& c = obj.add<motion::ConstantMoveRotate>();
    c.move = {0, 0, 2};
    game.advance(1.0f, 0.1f);
    EXPECT_LT(glm::length(obj.transform().position() - Vec3(2, 0, 0)), 1e-3f);

    c.move = {0, 0, 0};
    c.rotate = {0, 45, 0};
    game.advance(1.0f, 0.1f);
    EXPECT_NEAR(obj.transform().eulerAngles().y, 135.0f, 0.05f);

    c.setEnabled(false);
    game.advance(1.0f, 0.1f);
    EXPECT_NEAR(obj.transform().eulerAngles().y, 135.0f, 0.05f);
    c.setEnabled(true);
    game.advance(1.0f, 0.1f);
    EXPECT_NEAR(obj.transform().eulerAngles().y, 180.0f, 0.05f);
}

}  // namespace
