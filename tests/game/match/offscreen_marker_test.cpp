// The ball's off-screen arrow: hidden while the ball is in view; otherwise
// at the screen's edge on the ball's side, pointing its way, also when the
// ball is behind the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/match/offscreen_marker.hpp"
#include "support/test_game.hpp"
#include "engine/render/renderer.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// Smallest difference between two angles, degrees.
float angleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

TEST(OffscreenMarker, PointsFromTheScreensEdgeToABallOutOfView) {
    test::Game game;
    engine::Renderer::testing::setFramesDrawn(true);  // it only works for a drawn frame
    engine::Scene& s = game.scene();
    auto& cam = s.create("Camera", {.position = {0, 0, 0}}).add<engine::Camera>();  // looks along +z
    engine::GameObject& ball = s.create("Ball");
    engine::GameObject& canvas = engine::ui::createCanvas(s, "Canvas");
    engine::GameObject& layer = engine::ui::createStretched(canvas, "Off-screen markers");
    auto& marker = layer.add<match::OffscreenMarker>();
    marker.camera = cam;
    marker.balls = {ball};
    marker.arrow = *engine::ui::createRect(layer, "Arrow", {.size = {64, 64}}).get<engine::RectTransform>();

    struct Case {
        const char* name;
        Vec3 ball;
        bool pointing;
        float angle;  // degrees, counter-clockwise from the screen's right
        Vec2 side;    // which edge: -1/1 left/right, -1/1 top/bottom, 0 either
    };
    const Case cases[] = {
        {"ahead, in view", {2, 1, 20}, false, 0, {0, 0}},
        {"far right", {60, 0, 10}, true, 0, {1, 0}},
        {"far left", {-60, 0, 10}, true, 180, {-1, 0}},
        {"high above", {0, 40, 10}, true, 90, {0, -1}},
        {"behind, to the right", {6, 0, -10}, true, 0, {1, 0}},
        {"straight behind and below", {0, -1, -10}, true, -90, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball.transform().setPosition(c.ball);
        game.frame();
        ASSERT_EQ(marker.pointing(), c.pointing);
        if (!c.pointing) continue;
        EXPECT_LT(angleGap(marker.angle(), c.angle), 2.0f);
        Vec2 at;
        ASSERT_TRUE(marker.arrow->screenCenter(at));
        // Inside the screen, its centre the margin away from the edge it sits on.
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 1280);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, 720);
        if (c.side.x > 0) EXPECT_NEAR(at.x, 1280 - marker.edgeMargin, 1);
        if (c.side.x < 0) EXPECT_NEAR(at.x, marker.edgeMargin, 1);
        if (c.side.y > 0) EXPECT_NEAR(at.y, 720 - marker.edgeMargin, 1);
        if (c.side.y < 0) EXPECT_NEAR(at.y, marker.edgeMargin, 1);
    }

    ball.setActive(false);  // no ball in play: nothing to point at
    game.frame();
    EXPECT_FALSE(marker.pointing());
}

}  // namespace
