/*
 * Checks how a CanvasGroup changes what its subtree paints and which taps it takes. Every case
 * builds a fresh PanelScene and sets the group on its panel. It then either paints the canvas into
 * a batch and compares one alpha per quad, or taps the centre, where all three rectangles overlap,
 * and compares the click counters.
 */
#include <gtest/gtest.h>

#include "engine/render/ui_batch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_painter.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace ui = engine::ui;

namespace {

// A full-screen button behind a panel that holds a button of its own, both
// at the screen's centre.
struct PanelScene {
    // Declaration order matters: each object below is made from one above it, and behind comes
    // before panel so that the panel is painted over it.
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    engine::GameObject& behind = ui::createRect(canvas, "behind", {.size = {1280, 720}});
    engine::GameObject& panel = ui::createRect(canvas, "panel", {.size = {600, 400}});
    engine::GameObject& inner = ui::createRect(panel, "inner", {.size = {200, 100}});
    engine::CanvasGroup& group = panel.add<engine::CanvasGroup>();
    int behindClicks = 0, innerClicks = 0;

    PanelScene() {
        behind.add<engine::Image>();
        // The listeners keep this, so a scene must stay at the address where it was built.
        behind.add<engine::Button>().onClick.addListener([this] { ++behindClicks; });
        panel.add<engine::Image>().color = engine::Color(1, 1, 1, 0.5f);
        inner.add<engine::Image>();
        inner.add<engine::Button>().onClick.addListener([this] { ++innerClicks; });
        game.frame();
    }
    // Alphas of the panel's and the inner button's quads as painted.
    std::vector<float> paintedAlphas() {
        engine::UiBatch batch;
        engine::UiPainter::paintCanvas(*canvas.get<engine::Canvas>(), batch);
        std::vector<float> out;
        // Four vertices make a quad, so its first one stands for it. A skipped subtree gives fewer
        // entries, not zeros.
        for (std::size_t v = 0; v < batch.vertices().size(); v += 4) out.push_back(batch.vertices()[v].color.a);
        return out;
    }
};

TEST(CanvasGroup, AlphaMultipliesThroughNestedGroupsAndZeroSkipsTheSubtree) {
    struct Case {
        const char* what;
        float panelAlpha, innerAlpha;
        bool innerIgnoresParents;
        std::vector<float> painted;  // behind, panel, inner
    };
    // A painted alpha is the graphic's own times those of the groups that apply to it. With 0.5 on
    // the panel's group, its 0.5 image comes out at 0.25, and an inner group of 0.8 gives 0.4, or
    // 0.8 once it ignores its parents.
    const Case cases[] = {
        {"opaque", 1, 1, false, {1, 0.5f, 1}},
        {"half", 0.5f, 1, false, {1, 0.25f, 0.5f}},
        {"nested", 0.5f, 0.5f, false, {1, 0.25f, 0.25f}},
        {"inner ignores its parent", 0.5f, 0.8f, false, {1, 0.25f, 0.4f}},
        {"inner ignores its parent", 0.5f, 0.8f, true, {1, 0.25f, 0.8f}},
        {"hidden panel", 0, 1, false, {1}},
    };
    for (const Case& c : cases) {
        PanelScene s;
        s.group.alpha = c.panelAlpha;
        auto& g = s.inner.add<engine::CanvasGroup>();
        g.alpha = c.innerAlpha;
        g.ignoreParentGroups = c.innerIgnoresParents;
        const std::vector<float> got = s.paintedAlphas();
        // A wrong count ends the test here, before the loop can index past the expected list.
        ASSERT_EQ(got.size(), c.painted.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.painted[i], 1e-4f) << c.what << " #" << i;
    }
}

TEST(CanvasGroup, FlagsDecideWhatTheTapReaches) {
    struct Case {
        const char* what;
        bool interactable, blocksRaycasts;
        int inner, behind;
        bool looksDisabled;
    };
    const Case cases[] = {
        {"normal", true, true, 1, 0, false},
        {"not interactable: the panel still swallows the tap", false, true, 0, 0, true},
        {"lets pointers through", true, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        PanelScene s;
        s.group.interactable = c.interactable;
        s.group.blocksRaycasts = c.blocksRaycasts;
        test::tap(s.game, {640, 360});
        EXPECT_EQ(s.innerClicks, c.inner) << c.what;
        EXPECT_EQ(s.behindClicks, c.behind) << c.what;
        s.paintedAlphas();  // brings the looks up to date
        const engine::Color tint = s.inner.get<engine::Image>()->stateTint;
        EXPECT_EQ(tint == s.inner.get<engine::Button>()->disabledColor, c.looksDisabled) << c.what;
        // The button's own interactable field is left alone, so this answer comes from the group.
        EXPECT_EQ(s.inner.get<engine::Button>()->isInteractable(), c.interactable) << c.what;
    }
}

}  // namespace
