#include <gtest/gtest.h>

#include "engine/core/script.hpp"
#include "engine/input/input.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_painter.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

using engine::KeyCode;
using engine::Vec2;
using Injected = engine::Input::testing;
namespace ui = engine::ui;

namespace {

// A menu: a back button top-left and a 3 x 2 grid of cards ("card 0".."card 5",
// rows of three, 200 apart across and 200 down), and a notice panel that
// covers the screen with an OK and a close button when opened.
struct Menu {
    std::vector<std::string> pressed;
    test::Game game;
    engine::GameObject& canvas = ui::createCanvas(game.scene(), "Canvas");
    engine::EventSystem& events = engine::EventSystem::current();
    engine::GameObject& back = button(canvas, "back", {-560, -300});
    std::vector<engine::GameObject*> cards = [this] {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < 6; ++i)
            out.push_back(&button(canvas, "card " + std::to_string(i), {float(i % 3 - 1) * 200, float(i / 3) * 200 - 100}));
        return out;
    }();
    engine::GameObject& notice = ui::createStretched(canvas, "notice");  // drawn over the cards
    engine::GameObject& ok = button(notice, "ok", {-100, 0});
    engine::GameObject& close = button(notice, "close", {100, 0});

    Menu() {
        back.get<engine::Button>()->pressedByBackKey = true;
        close.get<engine::Button>()->pressedByBackKey = true;
        notice.add<engine::Image>().color = engine::Color(0, 0, 0, 0.6f);  // takes every tap
        notice.setActive(false);
        game.frame();
    }
    engine::GameObject& button(engine::GameObject& parent, const std::string& name, Vec2 at) {
        auto& b = ui::createRect(parent, name, {.position = at, .size = {150, 100}});
        b.add<engine::Image>();
        b.add<engine::Button>().onClick.addListener([this, name] { pressed.push_back(name); });
        return b;
    }
    void key(KeyCode k) {
        Injected::pressKey(k);
        game.frame();
        Injected::releaseKey(k);
        game.frame();
    }
    std::string focus() const {
        engine::GameObject* s = events.currentSelectedGameObject();
        return s ? s->name() : "none";
    }
};

TEST(FocusNavigation, ArrowsMoveToTheNearestInThatDirectionAndEnterPresses) {
    Menu m;
    EXPECT_EQ(m.focus(), "none");
    EXPECT_FALSE(m.events.focusHighlightVisible());
    m.key(KeyCode::RightArrow);  // the first press only picks the first one drawn
    EXPECT_EQ(m.focus(), "back");
    EXPECT_TRUE(m.events.focusHighlightVisible());
    struct Step {
        KeyCode key;
        const char* to;
    };
    const Step steps[] = {
        {KeyCode::RightArrow, "card 0"},       // the nearest ahead, though far below
        {KeyCode::RightArrow, "card 1"},
        {KeyCode::DownArrow, "card 4"},        // straight below, not the nearer diagonal
        {KeyCode::DownArrow, "card 4"},        // nothing further: stays
        {KeyCode::JoystickButton13, "card 3"}, // d-pad left
        {KeyCode::UpArrow, "card 0"},
    };
    for (const Step& s : steps) {
        m.key(s.key);
        EXPECT_EQ(m.focus(), s.to);
    }
    m.key(KeyCode::Return);
    m.key(KeyCode::JoystickButton0);  // A
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"card 0", "card 0"}));
    EXPECT_TRUE(m.cards[0]->get<engine::Button>()->isHighlighted());

    // The mouse hides the highlight; the next arrow shows it where it was.
    Injected::setMouse({10, 700});
    m.game.frame();
    EXPECT_FALSE(m.events.focusHighlightVisible());
    EXPECT_FALSE(m.cards[0]->get<engine::Button>()->isHighlighted());
    m.key(KeyCode::RightArrow);
    EXPECT_EQ(m.focus(), "card 0");
    EXPECT_TRUE(m.events.focusHighlightVisible());
}

TEST(FocusNavigation, AnOpenPanelKeepsTheFocusAndTheBackKeyInside) {
    Menu m;
    m.events.firstSelected = *m.cards[4];
    m.key(KeyCode::DownArrow);
    EXPECT_EQ(m.focus(), "card 4");  // the scene's choice

    m.notice.setActive(true);
    m.game.frame();
    m.key(KeyCode::Return);  // the focused card is covered now: nothing is pressed
    EXPECT_TRUE(m.pressed.empty());
    m.key(KeyCode::DownArrow);
    EXPECT_EQ(m.focus(), "ok");
    m.key(KeyCode::LeftArrow);  // the cards behind are out of reach
    EXPECT_EQ(m.focus(), "ok");
    m.key(KeyCode::RightArrow);
    EXPECT_EQ(m.focus(), "close");
    m.key(KeyCode::Escape);  // the back key presses the panel's close, not the scene's back
    m.key(KeyCode::JoystickButton1);  // B does the same
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"close", "close"}));

    m.notice.setActive(false);
    m.game.frame();
    m.key(KeyCode::JoystickButton6);  // a controller's Back
    EXPECT_EQ(m.pressed.back(), "back");
    m.back.get<engine::Button>()->interactable = false;
    m.key(KeyCode::Escape);
    EXPECT_EQ(m.pressed.size(), 3u);
}

// A scene script that handles the back key itself, as the main menu does.
class BackKeyReader : public engine::Script {
public:
    int seen = 0;

protected:
    void update() override {
        if (engine::Input::backKeyUp()) ++seen;
    }
};

TEST(FocusNavigation, ABackKeyThatPressedAButtonIsNotSeenAgainByScripts) {
    Menu m;
    auto& reader = m.canvas.add<BackKeyReader>();
    m.notice.setActive(true);
    m.game.frame();
    m.key(KeyCode::Escape);  // closes the notice only
    EXPECT_EQ(m.pressed, std::vector<std::string>{"close"});
    EXPECT_EQ(reader.seen, 0);
    m.notice.setActive(false);
    m.back.get<engine::Button>()->pressedByBackKey = false;  // no marked button left: the script's turn
    m.key(KeyCode::Escape);
    m.key(KeyCode::Escape);
    EXPECT_EQ(m.pressed.size(), 1u);
    EXPECT_EQ(reader.seen, 2);
}

TEST(FocusNavigation, ACanvasWithoutNavigationIsLeftToTheCar) {
    // A driving HUD: the arrows steer and Space boosts, so neither may reach its buttons.
    Menu m;
    m.canvas.get<engine::Canvas>()->navigation = false;
    m.events.setSelectedGameObject(m.cards[0]);  // even when set from code
    m.events.firstSelected = *m.cards[1];        // or named as the scene's first
    m.key(KeyCode::RightArrow);
    m.key(KeyCode::Space);
    EXPECT_EQ(m.focus(), "none");
    EXPECT_FALSE(m.events.focusHighlightVisible());
    EXPECT_TRUE(m.pressed.empty());
    m.key(KeyCode::Escape);  // a marked back button still answers the back key
    EXPECT_EQ(m.pressed, std::vector<std::string>{"back"});
}

TEST(FocusNavigation, AHeldDirectionRepeatsAndTheStickMovesOncePerPush) {
    Menu m;
    m.events.firstSelected = *m.cards[0];
    m.key(KeyCode::RightArrow);
    Injected::pressKey(KeyCode::RightArrow);
    m.game.frame(0.05f);
    EXPECT_EQ(m.focus(), "card 1");
    m.game.advance(engine::FocusNavigator::kRepeatDelay - 0.1f, 0.05f);
    EXPECT_EQ(m.focus(), "card 1");  // not yet
    m.game.advance(0.15f, 0.05f);
    EXPECT_EQ(m.focus(), "card 2");  // the first repeat
    Injected::releaseKey(KeyCode::RightArrow);
    m.game.frame();

    Injected::setControllerAxis(engine::ControllerAxis::LeftY, -0.9f);  // pushed down
    m.game.frame(0.05f);
    m.game.frame(0.05f);
    EXPECT_EQ(m.focus(), "card 5");
    Injected::setControllerAxis(engine::ControllerAxis::LeftY, 0.0f);
    Injected::setControllerAxis(engine::ControllerAxis::LeftX, -0.9f);
    m.game.frame(0.05f);
    EXPECT_EQ(m.focus(), "card 4");
    Injected::setControllerAxis(engine::ControllerAxis::LeftX, 0.0f);
    m.game.frame();
}

TEST(FocusNavigation, ASliderStepsAlongItsAxisAndTheOutlineIsDrawn) {
    Menu m;
    auto& obj = ui::createRect(m.canvas, "volume", {.position = {0, 300}, .size = {300, 30}});
    obj.add<engine::Image>();
    auto& slider = obj.add<engine::Slider>();
    slider.setValue(0.5f);
    m.events.firstSelected = obj;
    m.game.frame();
    m.key(KeyCode::DownArrow);
    ASSERT_EQ(m.focus(), "volume");
    m.key(KeyCode::RightArrow);
    m.key(KeyCode::RightArrow);
    EXPECT_NEAR(slider.value(), 0.7f, 1e-5f);
    m.key(KeyCode::LeftArrow);
    EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
    EXPECT_EQ(m.focus(), "volume");
    m.key(KeyCode::UpArrow);  // across its axis: the focus moves on
    EXPECT_NE(m.focus(), "volume");

    engine::UiBatch batch;
    const engine::UiRect focused = m.events.currentSelectedGameObject()->get<engine::RectTransform>()->screenBounds();
    engine::UiPainter::paintCanvas(*m.canvas.get<engine::Canvas>(), batch);
    // The last four quads are the frame, just outside the focused rectangle.
    ASSERT_GE(batch.vertices().size(), 16u);
    const engine::UiVertex& topLeft = batch.vertices()[batch.vertices().size() - 16];
    EXPECT_NEAR(topLeft.position.x, focused.x - 4, 0.01f);
    EXPECT_NEAR(topLeft.position.y, focused.y - 4, 0.01f);
    EXPECT_EQ(topLeft.color, m.events.focusOutlineColor);
}

}  // namespace
