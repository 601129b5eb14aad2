// The menu pieces drawn by the GL UI pass: a scroll view's rows clipped to
// its viewport, a faded panel and the focus frame.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/render/render_fixture.hpp"

using render_test::Rgb;
using render_test::pixel;
namespace ui = engine::ui;

namespace {

class UiPieces : public render_test::GlTest {};

bool near(const Rgb& c, int r, int g, int b) { return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24; }

TEST_F(UiPieces, RowsAreClippedToTheirViewAndTheFocusFrameIsDrawn) {
    addCamera({0, 0, -10}, {0, 0, 0});  // clears to black
    // At 256 x 144 the 1280 x 720 canvas is drawn at 1/5: canvas units / 5 = pixels.
    auto& canvas = ui::createCanvas(scene(), "Canvas");
    auto& view = ui::createRect(canvas, "view", {.size = {400, 300}});  // pixels 88..168 x 42..102
    view.add<engine::Image>().color = engine::Color(0, 0, 1, 1);
    view.add<engine::RectMask2D>();
    auto& content = ui::createRect(view, "content", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 0}});
    auto& list = content.add<engine::VerticalLayoutGroup>();
    list.spacing = 50;
    list.childControlWidth = list.childForceExpandWidth = true;
    content.add<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < 6; ++i) {
        auto& row = ui::createRect(content, "row", {.size = {0, 100}});
        row.add<engine::Image>().color = engine::Color(1, 1, 1, 1);
        row.add<engine::Button>();
        rows.push_back(&row);
    }
    view.add<engine::ScrollRect>().content = *content.get<engine::RectTransform>();
    // A half-faded red panel at the bottom left.
    auto& panel = ui::createRect(canvas, "panel", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {200, 100}});
    panel.add<engine::Image>().color = engine::Color(1, 0, 0, 1);
    panel.add<engine::CanvasGroup>().alpha = 0.5f;

    auto& events = engine::EventSystem::current();
    events.firstSelected = *rows[0];
    game.frame();  // the canvas and its rows join
    engine::Input::testing::pressKey(engine::KeyCode::DownArrow);
    game.frame();
    engine::Input::testing::releaseKey(engine::KeyCode::DownArrow);
    const engine::ImageData shot = render("ui_pieces");
    ASSERT_EQ(events.currentSelectedGameObject(), rows[0]);

    EXPECT_TRUE(near(pixel(shot, 128, 52), 255, 255, 255)) << "first row " << pixel(shot, 128, 52);
    EXPECT_TRUE(near(pixel(shot, 128, 66), 0, 0, 255)) << "gap between rows " << pixel(shot, 128, 66);
    // Row 3 (450..550 from the list's top) would reach down to pixel 152;
    // below the view (102) it is cut off, and the black background shows.
    EXPECT_TRUE(near(pixel(shot, 128, 100), 0, 0, 255)) << "inside the view, between rows " << pixel(shot, 128, 100);
    EXPECT_TRUE(near(pixel(shot, 128, 106), 0, 0, 0)) << "below the view " << pixel(shot, 128, 106);
    EXPECT_TRUE(near(pixel(shot, 20, 134), 128, 0, 0)) << "half-faded panel " << pixel(shot, 20, 134);
    // The focus frame: 4 canvas units (1 pixel here) just outside the first row's top edge.
    const Rgb frame = pixel(shot, 128, 41);
    EXPECT_GT(frame.r, 200) << frame;
    EXPECT_GT(frame.g, 160) << frame;
    EXPECT_LT(frame.b, 100) << frame;
}

}  // namespace
