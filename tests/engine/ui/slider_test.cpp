/*
 * Drives a slider with simulated touches and direct calls, and checks its value, its fill and
 * handle anchors and its change notifications. A press is mapped from its x position along the
 * 400-wide bar to a fraction, then through direction, range and rounding to the value. Each scene
 * records the values its listener receives, so a test can tell a silent change from an announced
 * one.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

using engine::Vec2;
namespace ui = engine::ui;

namespace {

// A 400 x 20 slider in the middle of the screen (x 440..840), with a fill bar
// and a handle.
struct SliderScene {
    // Members are initialised in declaration order, and each object is created under one declared
    // above it, so this order has to stay.
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    engine::GameObject& obj = ui::createRect(canvas, "slider", {.size = {400, 20}});
    engine::GameObject& fillArea = ui::createStretched(obj, "fill area");
    engine::GameObject& fill = ui::createStretched(fillArea, "fill");
    engine::GameObject& handleArea = ui::createStretched(obj, "handle area");
    engine::GameObject& handle = ui::createRect(handleArea, "handle", {.size = {20, 0}});
    engine::Slider& slider = obj.add<engine::Slider>();
    std::vector<float> changes;

    SliderScene() {
        obj.add<engine::Image>();
        fill.add<engine::Image>();
        handle.add<engine::Image>();
        slider.fillRect = *fill.get<engine::RectTransform>();
        slider.handleRect = *handle.get<engine::RectTransform>();
        // The listener keeps a pointer to this scene, so a scene must not be copied or moved.
        slider.onValueChanged.addListener([this](float v) { changes.push_back(v); });
    }
};

TEST(Slider, PressAndDragSetTheValueAndMoveFillAndHandle) {
    SliderScene s;
    test::Finger f(s.game);
    // (740 - 440) / 400 = 0.75.
    f.down({740, 360});
    EXPECT_NEAR(s.slider.value(), 0.75f, 1e-4);
    EXPECT_NEAR(s.fill.get<engine::RectTransform>()->anchorMax.x, 0.75f, 1e-4);
    EXPECT_NEAR(s.handle.get<engine::RectTransform>()->anchorMin.x, 0.75f, 1e-4);
    f.moveTo({540, 300});  // off the bar vertically still drags
    EXPECT_NEAR(s.slider.value(), 0.25f, 1e-4);
    // x 100 would give -0.85; the clamp gives exactly 0, which is why the comparison needs no
    // tolerance.
    f.moveTo({100, 300});  // clamped at the end
    EXPECT_EQ(s.slider.value(), 0.0f);
    f.up();
    // One call for each new value, 0.75, 0.25 and 0; lifting the finger adds none.
    ASSERT_EQ(s.changes.size(), 3u);
    EXPECT_EQ(s.changes.back(), 0.0f);
}

TEST(Slider, RangeRoundingDirectionAndSilentSets) {
    struct Case {
        const char* what;
        engine::Slider::Direction direction;
        bool whole;
        float pressX;
        float expected;
    };
    // A press at 540 is a quarter of the way along: 2.5 of 10, or 7.5 counted from the right. At
    // 552 the fraction is 0.28, so 2.8 rounds to 3.
    const Case cases[] = {
        {"left to right", engine::Slider::Direction::LeftToRight, false, 540, 2.5f},
        {"right to left", engine::Slider::Direction::RightToLeft, false, 540, 7.5f},
        {"whole numbers", engine::Slider::Direction::LeftToRight, true, 552, 3.0f},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps the value and settings of the last one out.
        SliderScene s;
        s.slider.minValue = 0;
        s.slider.maxValue = 10;
        s.slider.direction = c.direction;
        s.slider.wholeNumbers = c.whole;
        test::tap(s.game, {c.pressX, 360});
        EXPECT_NEAR(s.slider.value(), c.expected, 1e-4) << c.what;
    }

    // This scene keeps the default range, whose upper end is 1.
    SliderScene s;
    s.slider.setValueWithoutNotify(0.5f);
    EXPECT_TRUE(s.changes.empty());
    s.slider.setValue(0.5f);  // no change, no call
    EXPECT_TRUE(s.changes.empty());
    s.slider.setValue(5.0f);  // clamped to the range
    EXPECT_EQ(s.slider.value(), 1.0f);
    // Still one entry after three sets: only the last one both changed the value and was allowed
    // to notify.
    EXPECT_EQ(s.changes.size(), 1u);
    s.slider.interactable = false;
    // On a slider that takes input this tap would give 0.25.
    test::tap(s.game, {540, 360});
    EXPECT_EQ(s.slider.value(), 1.0f);
}

}  // namespace
