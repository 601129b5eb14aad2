#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_painter.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

using engine::Vec2;
using Injected = engine::Input::testing;
namespace ui = engine::ui;

namespace {

// A 400 x 300 view at the screen's centre (x 440..840, y 210..510) over a
// list of ten 100-tall rows: 1000 tall, so it scrolls 700.
struct ListScene {
    std::vector<int> clicks;
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    engine::GameObject& view = ui::createRect(canvas, "view", {.size = {400, 300}});
    engine::GameObject& content = ui::createRect(
        view, "content", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 0}});
    engine::ScrollRect& scroll = view.add<engine::ScrollRect>();
    std::vector<engine::GameObject*> rows;

    ListScene() {
        view.add<engine::Image>();
        view.add<engine::RectMask2D>();
        auto& list = content.add<engine::VerticalLayoutGroup>();
        list.childControlWidth = list.childForceExpandWidth = true;
        content.add<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            auto& row = ui::createRect(content, "row " + std::to_string(i), {.size = {0, 100}});
            row.add<engine::Image>();
            row.add<engine::Button>().onClick.addListener([this, i] { clicks.push_back(i); });
            rows.push_back(&row);
        }
        scroll.content = *content.get<engine::RectTransform>();
        game.frame();
    }
    // How far the list is scrolled, in canvas units (0 at the top).
    float scrolled() const { return 210 - content.get<engine::RectTransform>()->screenBounds().y; }
};

TEST(ScrollRect, DraggingMovesTheListWithinItsEndsAndTakesThePressFromTheRow) {
    ListScene s;
    EXPECT_NEAR(s.content.get<engine::RectTransform>()->size().y, 1000, 0.01f);
    test::Finger f(s.game);
    f.down({640, 450});
    f.moveTo({640, 300});
    EXPECT_NEAR(s.scrolled(), 150, 0.01f);
    f.moveTo({640, 200});
    EXPECT_NEAR(s.scrolled(), 250, 0.01f);
    f.moveTo({640, -900});  // far past the end: stops at it
    EXPECT_NEAR(s.scrolled(), 700, 0.01f);
    EXPECT_NEAR(s.scroll.normalizedPosition().y, 1, 1e-4f);
    f.moveTo({640, 2000});  // and back past the start
    EXPECT_NEAR(s.scrolled(), 0, 0.01f);
    f.up();
    EXPECT_TRUE(s.clicks.empty());  // a drag is no tap

    s.scroll.setNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(s.scrolled(), 350, 0.01f);
    test::tap(s.game, {640, 260});  // 50 into the view: row 4 (400..500) now
    EXPECT_EQ(s.clicks, std::vector<int>{4});
}

TEST(ScrollRect, TheWheelScrollsUnderTheMouseOnly) {
    ListScene s;
    Injected::setMouse({640, 360});
    Injected::scroll(-2);  // towards the user: further down the list
    s.game.frame();
    EXPECT_NEAR(s.scrolled(), 2 * s.scroll.scrollSensitivity, 0.01f);
    Injected::scroll(5);
    s.game.frame();
    EXPECT_NEAR(s.scrolled(), 0, 0.01f);  // not above the top
    Injected::setMouse({100, 100});  // off the view
    Injected::scroll(-2);
    s.game.frame();
    EXPECT_NEAR(s.scrolled(), 0, 0.01f);
}

TEST(ScrollRect, RowsOutsideTheViewAreClippedOnScreenAndForTaps) {
    ListScene s;
    engine::UiBatch batch;
    engine::UiPainter::paintCanvas(*s.canvas.get<engine::Canvas>(), batch);
    int clipped = 0;
    for (const auto& c : batch.commands())
        if (c.clipped) {
            ++clipped;
            EXPECT_EQ(c.clip, (engine::UiRect{440, 210, 400, 300}));
        }
    EXPECT_GE(clipped, 1);
    // Row 3 lies at 510..610 on screen, below the view: a tap there is not its.
    test::tap(s.game, {640, 560});
    EXPECT_TRUE(s.clicks.empty());
    // A list shorter than its view stays at the top.
    for (int i = 3; i < 10; ++i) s.rows[std::size_t(i)]->setActive(false);
    s.scroll.setNormalizedPosition({0, 1});
    s.game.frame();
    EXPECT_NEAR(s.scrolled(), 0, 0.01f);
}

TEST(ScrollRect, AFlingGlidesOnInRealTimeAndSlowsToAStop) {
    ListScene s;
    engine::Time::setTimeScale(0);  // a paused game's panel
    test::Finger f(s.game);
    f.down({640, 480});
    f.moveTo({640, 460});
    f.moveTo({640, 420});
    f.moveTo({640, 380});  // 40 per 1/60 s frame: 2,400 units a second
    f.up();
    const float released = s.scrolled();
    s.game.advance(0.1f);
    const float soon = s.scrolled();
    EXPECT_GT(soon, released + 20);
    s.game.advance(0.2f);
    const float later = s.scrolled();
    EXPECT_LT(later - soon, (soon - released) * 2);  // slowing down
    s.game.advance(5);
    EXPECT_NEAR(s.scroll.velocity().y, 0, 1e-3f);
    EXPECT_LE(s.scrolled(), 700.01f);

    // The same swipe held still for a moment before letting go: no glide.
    s.scroll.setNormalizedPosition({0, 0});
    f.down({640, 480});
    f.moveTo({640, 460});
    f.moveTo({640, 420});
    f.moveTo({640, 380});
    s.game.advance(0.3f);
    f.up();
    const float held = s.scrolled();
    s.game.advance(0.5f);
    EXPECT_NEAR(s.scrolled(), held, 0.01f);
}

TEST(ScrollRect, TheKeyboardFocusScrollsRowsIntoView) {
    ListScene s;
    auto& events = engine::EventSystem::current();
    events.firstSelected = *s.rows[0];
    for (int i = 0; i < 6; ++i) {
        Injected::pressKey(engine::KeyCode::DownArrow);
        s.game.frame();
        Injected::releaseKey(engine::KeyCode::DownArrow);
        s.game.frame();
    }
    ASSERT_EQ(events.currentSelectedGameObject(), s.rows[5]);
    // Row 5 (500..600) shown at the view's bottom edge.
    EXPECT_NEAR(s.scrolled(), 300, 0.01f);
    Injected::pressKey(engine::KeyCode::Return);
    s.game.frame();
    EXPECT_EQ(s.clicks, std::vector<int>{5});
}

}  // namespace
