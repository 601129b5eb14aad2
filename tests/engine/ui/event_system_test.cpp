/*
 * Drives the UI with injected fingers and mouse input and checks which object receives it.
 * ButtonScene supplies a centred button over a full-screen panel and counts its clicks; the tests
 * add covers, a second canvas or a raycast filter in front and see whether the count moves. Input
 * takes effect through game frames, while raycastAll and isPointerOverGameObject are asked
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/core/debug.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raycast_filter.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

using engine::Vec2;
namespace ui = engine::ui;

namespace {

// A UI with one button in the middle of a full-screen panel.
struct ButtonScene {
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    engine::GameObject& panel = ui::createStretched(canvas, "panel");
    engine::GameObject& buttonObj = ui::createRect(panel, "button", {.size = {200, 80}});
    // Goes through a helper because a reference member needs its value here, and the image has to
    // be added before the button.
    engine::Button& button = addButton(buttonObj);
    int clicks = 0;

    ButtonScene() {
        panel.add<engine::Image>();
        button.onClick.addListener([this] { ++clicks; });
    }
    static engine::Button& addButton(engine::GameObject& g) {
        g.add<engine::Image>();
        return g.add<engine::Button>();
    }
};

// The 200 x 80 button spans 540 to 740 across and 320 to 400 down, so this is its centre; the
// other point touches the panel only.
constexpr Vec2 kOnButton{640, 360};
constexpr Vec2 kOffButton{100, 100};

TEST(EventSystem, ATapOnAButtonRunsItsActionOnce) {
    ButtonScene s;
    EXPECT_TRUE(test::tapObject(s.game, s.buttonObj));
    EXPECT_EQ(s.clicks, 1);
    // Lets more frames pass to show that a finished tap does not fire again.
    s.game.advance(0.2f);
    EXPECT_EQ(s.clicks, 1);

    // The mouse clicks the same way.
    engine::Input::testing::setMouse(kOnButton);
    // Press and release each get a frame of their own, so the event system sees both states.
    engine::Input::testing::mouseDown(0);
    s.game.frame();
    engine::Input::testing::mouseUp(0);
    s.game.frame();
    EXPECT_EQ(s.clicks, 2);
}

TEST(EventSystem, OnlyPressAndReleaseOnTheSameButtonClick) {
    struct Case {
        const char* what;
        Vec2 press, release;
        int clicks;
    };
    // Moving by (50, 10) ends at (690, 370), still inside the button, so a small drag counts as a
    // click.
    const Case cases[] = {
        {"on and on", kOnButton, kOnButton + Vec2(50, 10), 1},
        {"pressed on, released off", kOnButton, kOffButton, 0},
        {"pressed off, released on", kOffButton, kOnButton, 0},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        test::Finger f(s.game);
        f.down(c.press);
        f.moveTo(c.release);
        f.up();
        EXPECT_EQ(s.clicks, c.clicks) << c.what;
    }
}

TEST(EventSystem, PressedLookWhileHeldOverTheButtonAndDisabledButtonsDoNothing) {
    ButtonScene s;
    auto& image = *s.buttonObj.get<engine::Image>();
    test::Finger f(s.game);
    f.down(kOnButton);
    EXPECT_TRUE(s.button.isPressed());
    EXPECT_EQ(image.stateTint, s.button.pressedColor);
    // Leaving the button drops the pressed state without ending the press: coming back restores
    // it, and the release still clicks.
    f.moveTo(kOffButton);
    EXPECT_FALSE(s.button.isPressed());
    EXPECT_EQ(image.stateTint, s.button.normalColor);
    f.moveTo(kOnButton);
    EXPECT_TRUE(s.button.isPressed());
    f.up();
    EXPECT_EQ(s.clicks, 1);

    s.button.interactable = false;
    test::tap(s.game, kOnButton);
    EXPECT_EQ(s.clicks, 1);
    // The tint is compared only after an explicit refresh, since the field was set directly.
    s.button.refreshLook();
    EXPECT_EQ(image.stateTint, s.button.disabledColor);
}

TEST(EventSystem, AFailingActionStopsAloneAndAMissingWireIsLogged) {
    ButtonScene s;
    s.game.expectMissingReferences();
    engine::Ref<engine::GameObject> gone;
    int after = 0;
    // Drops the scene's own counter too, so only the two listeners below run.
    s.button.onClick.removeAllListeners();
    // The reference is empty, so using it throws. The exception ends this listener alone, and the
    // next one still raises after to 1.
    s.button.onClick.addListener([&] { gone->setActive(false); });  // throws MissingReference
    s.button.onClick.addListener([&] { ++after; });
    test::tap(s.game, kOnButton);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(s.game.logged("missing reference in Button.onClick on \"button\": GameObject"));
}

TEST(EventSystem, HitsGoFrontToBack) {
    ButtonScene s;
    // A later sibling covers the button; then a higher canvas covers both.
    auto& cover = ui::createRect(s.panel, "cover", {.size = {50, 50}});
    cover.add<engine::Image>();
    auto& top = ui::createCanvas(s.game.scene(), "Top", 10);
    // Across, the banner covers 610 to 650 and the cover 615 to 665. So x = 630 meets both, 660
    // only the cover, and 680 neither, which leaves the button and the panel.
    auto& banner = ui::createRect(top, "banner", {.position = {-10, 0}, .size = {40, 40}});
    banner.add<engine::Image>();
    s.game.frame();

    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (const auto& hit : engine::EventSystem::current().raycastAll(p)) out.push_back(hit.gameObject->name());
        return out;
    };
    EXPECT_EQ(names({630, 360}), (std::vector<std::string>{"banner", "cover", "button", "panel"}));
    EXPECT_EQ(names({680, 360}), (std::vector<std::string>{"button", "panel"}));

    // What covers the button takes the tap; with raycastTarget off it lets it through.
    test::tap(s.game, {660, 360});
    EXPECT_EQ(s.clicks, 0);
    cover.get<engine::Image>()->raycastTarget = false;
    test::tap(s.game, {660, 360});
    EXPECT_EQ(s.clicks, 1);
    // A hidden canvas is out of the way.
    top.setActive(false);
    // The cover is absent as well, because its raycastTarget is still off.
    EXPECT_EQ(names({630, 360}), (std::vector<std::string>{"button", "panel"}));

    engine::Input::testing::setMouse({630, 360});
    s.game.frame();
    EXPECT_TRUE(engine::EventSystem::current().isPointerOverGameObject());
    s.panel.setActive(false);
    // Asked without a new frame: hiding the panel takes the button and the cover with it, and the
    // answer changes at once.
    EXPECT_FALSE(engine::EventSystem::current().isPointerOverGameObject());
}

// Accepts only the left half of its graphic.
class LeftHalfFilter : public engine::Script, public engine::ICanvasRaycastFilter {
public:
    bool isRaycastLocationValid(Vec2 p, const engine::Camera*) override {
        engine::Vec2 local;
        // The conversion has to succeed before local is read, so a point that cannot be converted
        // is rejected. Local x is negative left of the middle for the centred rectangle used
        // below.
        return gameObject().get<engine::RectTransform>()->screenToLocal(p, local) && local.x < 0;
    }
};

TEST(EventSystem, AFilterLetsTouchesThroughToWhatIsBehind) {
    ButtonScene s;
    auto& shaped = ui::createRect(s.panel, "shaped", {.size = {200, 80}});
    shaped.add<engine::Image>();
    // Adds 100 where the button behind adds 1, so the total tells which of the two was hit: 100,
    // then 101, then 201.
    shaped.add<engine::Button>().onClick.addListener([&] { s.clicks += 100; });
    auto& filter = shaped.add<LeftHalfFilter>();

    test::tap(s.game, {600, 360});  // left half: the shaped button
    EXPECT_EQ(s.clicks, 100);
    test::tap(s.game, {680, 360});  // right half: through to the button behind
    EXPECT_EQ(s.clicks, 101);
    filter.setEnabled(false);       // a disabled filter is not asked
    test::tap(s.game, {680, 360});
    EXPECT_EQ(s.clicks, 201);
}

}  // namespace
