// Panels fading in real time, also while the game is frozen.
#include <gtest/gtest.h>

#include "engine/anim/panel_fade.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

using namespace engine;

namespace {

struct FadeScene {
    test::Game game;
    GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    GameObject& behind = ui::createRect(canvas, "behind", {.size = {1280, 720}});
    GameObject& panel = ui::createRect(canvas, "pause panel", {.size = {400, 300}});
    int behindClicks = 0, panelClicks = 0;

    FadeScene() {
        behind.add<Image>();
        behind.add<Button>().onClick.addListener([this] { ++behindClicks; });
        panel.add<Image>();
        panel.add<Button>().onClick.addListener([this] { ++panelClicks; });
        panel.setActive(false);
        game.frame();
        Time::setTimeScale(0);  // a paused game: the fades must still run
    }
    float alpha() const { return panel.get<CanvasGroup>()->alpha; }
};

TEST(PanelFade, FadesInAndOutInRealTimeWhileTheGameIsFrozen) {
    FadeScene s;
    int shown = 0, hidden = 0;
    fadeIn(s.panel, 0.2f, [&] { ++shown; });
    EXPECT_TRUE(s.panel.activeSelf());
    s.game.frame(0.05f);
    EXPECT_EQ(s.alpha(), 0.0f);  // the first frame shows the start
    s.game.frame(0.1f);
    EXPECT_GT(s.alpha(), 0.1f);
    EXPECT_LT(s.alpha(), 1.0f);
    test::tap(s.game, {640, 360});  // input reaches a panel that is still fading in
    EXPECT_EQ(s.panelClicks, 1);
    s.game.advance(0.2f);
    EXPECT_EQ(s.alpha(), 1.0f);
    EXPECT_EQ(shown, 1);

    fadeOut(s.panel, 0.2f, [&] { ++hidden; });
    test::tap(s.game, {640, 360});  // fading out: the tap goes to what lies behind
    EXPECT_EQ(s.panelClicks, 1);
    EXPECT_EQ(s.behindClicks, 1);
    s.game.advance(0.3f);
    EXPECT_FALSE(s.panel.activeSelf());
    EXPECT_EQ(hidden, 1);
    // Shown again the plain way, it is whole and takes taps.
    s.panel.setActive(true);
    EXPECT_EQ(s.alpha(), 1.0f);
    test::tap(s.game, {640, 360});
    EXPECT_EQ(s.panelClicks, 2);
}

TEST(PanelFade, AFadeInDuringAFadeOutKeepsThePanelUp) {
    FadeScene s;
    fadeIn(s.panel, 0.0f);
    s.game.advance(0.05f);
    EXPECT_EQ(s.alpha(), 1.0f);
    fadeOut(s.panel, 0.4f);
    s.game.advance(0.2f);
    const float mid = s.alpha();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    fadeIn(s.panel, 0.2f);
    s.game.frame(0.01f);
    EXPECT_NEAR(s.alpha(), mid, 1e-4f);  // from where it was, not from 0
    s.game.advance(0.6f);
    EXPECT_TRUE(s.panel.activeSelf());
    EXPECT_EQ(s.alpha(), 1.0f);
    EXPECT_TRUE(s.panel.get<CanvasGroup>()->interactable);
}

TEST(PanelFade, FadeInOnEnableFadesAPanelThatAScriptShows) {
    FadeScene s;
    s.panel.add<FadeInOnEnable>().seconds = 0.3f;
    s.game.frame();
    s.panel.setActive(true);  // what a menu script does
    s.game.frame(0.01f);
    s.game.frame(0.1f);
    EXPECT_GT(s.alpha(), 0.0f);
    EXPECT_LT(s.alpha(), 1.0f);
    s.game.advance(0.3f);
    EXPECT_EQ(s.alpha(), 1.0f);
}

}  // namespace
