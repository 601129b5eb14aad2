/*
 * Checks how anchored UI rectangles turn into screen rectangles and how screen points turn back
 * into local ones. Each test builds a small tree under a canvas, changes the window size, a
 * transform or an anchor, and then reads the bounds again. Screen y grows downwards, and the
 * overlay cases expect a 1280 x 720 window unless they set another size. The last test swaps the
 * overlay canvas for one placed in the world, where the mapping also depends on the main camera.
 */
#include <gtest/gtest.h>

#include "engine/core/services.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"

using engine::UiRect;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// The tolerance is absolute and in pixels. The label is streamed into each check so that a failure
// inside a table loop names its case.
void expectRect(const UiRect& got, const UiRect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

TEST(RectLayout, AnchorsPivotsAndSizesPlaceRectanglesOnScreen) {
    struct Case {
        const char* what;
        // Positional entries run anchorMin, anchorMax, pivot, position, size, with (0, 0) at the
        // top left.
        ui::RectSpec layout;
        UiRect at720p;   // window 1280 x 720: one canvas unit per pixel
        UiRect at1440p;  // window 2560 x 1440: two pixels per unit
    };
    // Size is added to the span between the anchors. For the margins case, 1280 - 20 = 1260 and
    // 720 - 40 = 680, centred by the pivot, which leaves 10 and 20 on each side. For the
    // bottom-right case, the pivot corner sits at (1280 - 10, 720 - 10) = (1270, 710), so the
    // rectangle starts at (1220, 660).
    const Case cases[] = {
        {"centred", {.size = {100, 50}}, {590, 335, 100, 50}, {1180, 670, 200, 100}},
        {"top-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}}, {10, 20, 200, 100}, {20, 40, 400, 200}},
        {"bottom-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}}, {1220, 660, 50, 50}, {2440, 1320, 100, 100}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {10, 20, 1260, 680}, {20, 40, 2520, 1360}},
        {"bottom strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}}, {0, 630, 1280, 90}, {0, 1260, 2560, 180}},
    };
    test::Game game;
    auto& canvas = ui::createCanvas(game.scene(), "Canvas");
    for (const Case& c : cases) {
        auto& obj = ui::createRect(canvas, c.what, c.layout);
        // No frame runs between a resize and the reading, so the bounds have to follow the new
        // window size by themselves.
        engine::Screen::setSize(1280, 720);
        expectRect(obj.get<engine::RectTransform>()->screenBounds(), c.at720p, c.what);
        engine::Screen::setSize(2560, 1440);
        expectRect(obj.get<engine::RectTransform>()->screenBounds(), c.at1440p, c.what);
    }
}

// Against the 1280 x 720 reference, the width ratio is 1920 / 1280 = 1.5 and the height ratio is
// 720 / 720 = 1. The canvas size is the window divided by the chosen scale, hence 720 / 1.5 = 480.
TEST(RectLayout, CanvasScaleMatchesWidthOrHeight) {
    test::Game game;
    auto& canvasObj = ui::createCanvas(game.scene(), "Canvas");
    auto& canvas = *canvasObj.get<engine::Canvas>();
    engine::Screen::setSize(1920, 720);  // wider than 16:9
    canvas.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
    EXPECT_NEAR(canvas.size().y, 480, 1e-3);
    canvas.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_NEAR(canvas.size().x, 1920, 1e-3);
    canvas.matchWidthOrHeight = 0.5f;
    // About 1.2247; the tight tolerance tells it from the arithmetic mean, 1.25.
    EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(1.5f), 1e-5);  // the geometric mean
}

TEST(RectLayout, NestedScaleAndRotationMapBothWays) {
    test::Game game;
    auto& canvas = ui::createCanvas(game.scene(), "Canvas");
    auto& panel = ui::createRect(canvas, "panel", {.size = {200, 100}});
    // A child in the panel's top-right corner.
    auto& badge = ui::createRect(panel, "badge", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {20, 10}});
    // The panel spans x 540..740 and y 310..410. The badge's pivot is its own top-right corner, so
    // it ends at x 740 and starts at 720.
    expectRect(badge.get<engine::RectTransform>()->screenBounds(), {720, 310, 20, 10}, "badge");

    // Scaling works about the panel's centre pivot and carries the child along: the right edge
    // moves to 840, and the badge, now 40 wide, starts at 800.
    panel.transform().setLocalScale({2, 2, 1});
    expectRect(panel.get<engine::RectTransform>()->screenBounds(), {440, 260, 400, 200}, "scaled panel");
    expectRect(badge.get<engine::RectTransform>()->screenBounds(), {800, 260, 40, 20}, "badge of scaled panel");

    // The scale is reset first so that the next numbers show the turn alone.
    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
    expectRect(panel.get<engine::RectTransform>()->screenBounds(), {590, 260, 100, 200}, "turned panel");
    Vec2 local;
    // The point lies 60 pixels above the centre (640, 360).
    ASSERT_TRUE(panel.get<engine::RectTransform>()->screenToLocal({640, 300}, local));
    EXPECT_NEAR(local.x, 60, 1e-3);  // the panel's +x now points up the screen
    EXPECT_NEAR(local.y, 0, 1e-3);
    EXPECT_TRUE(panel.get<engine::RectTransform>()->containsScreenPoint({640, 300}));
    // This point is 80 pixels right of the centre, inside the unturned panel but outside the
    // turned one, which reaches only 50 to each side.
    EXPECT_FALSE(panel.get<engine::RectTransform>()->containsScreenPoint({720, 360}));

    // Squashed to nothing: no local point, no hit.
    panel.transform().setLocalScale({0, 1, 1});
    // A zero scale cannot be inverted, so the call has to report failure through its return value.
    EXPECT_FALSE(panel.get<engine::RectTransform>()->screenToLocal({640, 360}, local));
}

TEST(RectLayout, OffsetsAndSizeKeepTheOtherCorner) {
    test::Game game;
    auto& canvas = ui::createCanvas(game.scene(), "Canvas");
    auto& obj = ui::createRect(canvas, "box", {.size = {100, 100}});
    auto& rt = *obj.get<engine::RectTransform>();
    // The margins are left, top, right, bottom: 1280 - 10 - 30 = 1240 wide and 720 - 20 - 40 = 660
    // high.
    rt.stretch(10, 20, 30, 40);
    expectRect(rt.screenBounds(), {10, 20, 1240, 660}, "stretched");
    // The right edge stays at 1250 and the bottom at 680, so the size grows by the margins
    // removed.
    rt.setOffsetMin({0, 0});
    expectRect(rt.screenBounds(), {0, 0, 1250, 680}, "top-left moved");
    rt.setAnchor({0.5f, 0.5f});
    rt.setSize({64, 32});
    EXPECT_NEAR(rt.size().x, 64, 1e-4);
    EXPECT_NEAR(rt.size().y, 32, 1e-4);

    // Outside a canvas there is no screen rectangle.
    auto& loose = game.scene().create("loose");
    loose.add<engine::RectTransform>();
    Vec2 c;
    EXPECT_FALSE(loose.get<engine::RectTransform>()->screenCenter(c));
}

}  // namespace

namespace {

// Only the side of the screen and the round trip are checked, not exact pixels, as those depend on
// the camera's projection.
TEST(RectLayout, WorldCanvasesMapThroughTheMainCamera) {
    test::Game game;
    auto& camObj = game.scene().create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.add<engine::Camera>();
    // 200 x 100 units at 0.01 m each: a 2 m x 1 m board 10 m ahead.
    auto& board = ui::createCanvas(game.scene(), "board", 0, engine::RenderMode::WorldSpace);
    board.transform().setPosition({0, 0, 10});
    board.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    board.get<engine::RectTransform>()->sizeDelta = {200, 100};
    // At 0.01 scale this is 0.5 m right of and 0.25 m above the board's centre.
    auto& bar = ui::createRect(board, "bar", {.position = {50, -25}, .size = {20, 10}});
    game.frame();

    auto& rt = *bar.get<engine::RectTransform>();
    Vec2 centre, local;
    ASSERT_TRUE(rt.screenCenter(centre));
    EXPECT_GT(centre.x, 640);  // right of the middle
    EXPECT_LT(centre.y, 360);  // and up (canvas y is down, so -25 is up)
    // The bar's pivot is its centre, so its projected centre has to come back as (0, 0).
    ASSERT_TRUE(rt.screenToLocal(centre, local));
    EXPECT_NEAR(local.x, 0, 1e-2);
    EXPECT_NEAR(local.y, 0, 1e-2);
    EXPECT_TRUE(rt.containsScreenPoint(centre));

    // Behind the camera nothing maps.
    board.transform().setPosition({0, 0, -10});
    EXPECT_FALSE(rt.screenCenter(centre));
    // The middle of the window is tried too, so that a board behind the camera cannot be hit by a
    // mirrored projection.
    EXPECT_FALSE(rt.containsScreenPoint({640, 360}));
}

}  // namespace
