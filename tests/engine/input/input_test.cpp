/*
 * Feeds keys, touches, mouse, wheel and controller input to the input system and checks what a
 * script would read in the frames that follow. Events from the testing hooks or from SDL take
 * effect at the next frame(), so a test sends an event, runs a frame and then reads the state.
 * Virtual axes and buttons are different: they read back at once, without a frame in between.
 * Presses and releases show as edges for one frame, and a release that comes in the same frame as
 * its press is put off to the next one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/services.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "support/test_game.hpp"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using T = engine::Input::testing;

namespace {

// googletest builds a new fixture for each test, so each one has a game of its own.
class InputTest : public ::testing::Test {
protected:
    test::Game game;
    // The step is fixed because the axis smoothing test works out its expected values from 1/60 s.
    void frame() { game.frame(1.0f / 60); }
    // Searches by finger id, so tests do not depend on the order of the list. The result points at
    // an element of that list, so callers look it up again after each frame. Null means that no
    // such finger is listed.
    const engine::Touch* touchById(int id) {
        for (const auto& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndAQuickTapIsNotLost) {
    T::pressKey(KeyCode::Space);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKey(KeyCode::Space));
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    frame();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKey(KeyCode::Space));
    T::releaseKey(KeyCode::Space);
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::getKey(KeyCode::Space));

    // Press and release between two frames: seen down for one frame, then up.
    T::pressKey(KeyCode::Escape);
    T::releaseKey(KeyCode::Escape);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
}

TEST_F(InputTest, SdlKeysMapToTheClassicCodes) {
    struct Case {
        SDL_Keycode sdl;
        int code;
    };
    // Several codes are written as plain numbers, so the table pins the numeric values of KeyCode
    // and not just its names.
    const Case cases[] = {
        {SDLK_UP, 273}, {SDLK_DOWN, 274}, {SDLK_RIGHT, 275}, {SDLK_LEFT, 276},
        {SDLK_ESCAPE, int(KeyCode::Escape)}, {SDLK_AC_BACK, int(KeyCode::Escape)},  // the phone's back key
        {SDLK_a, 97}, {SDLK_RETURN, 13}, {SDLK_LSHIFT, 304},
    };
    auto& sys = engine::InputSystem::current();
    for (const Case& c : cases) {
        // Zeroing the event leaves repeat at 0, which makes this a fresh press.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sdl;
        sys.handleSdlEvent(e);
        frame();
        EXPECT_TRUE(Input::getKeyDown(KeyCode(c.code))) << "SDL key " << c.sdl;
        // The release belongs inside the loop: Escape and the phone's back key share one KeyCode,
        // and the second of them can show a press edge only if the first has gone up.
        e.type = SDL_KEYUP;
        sys.handleSdlEvent(e);
        frame();
        EXPECT_TRUE(Input::getKeyUp(KeyCode(c.code))) << "SDL key " << c.sdl;
    }
    // Auto-repeat is not a new press.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_UP;
    e.key.repeat = 1;
    sys.handleSdlEvent(e);
    frame();
    // The loop released the up arrow, so it could be down here only if the repeat had counted as a
    // press.
    EXPECT_FALSE(Input::getKey(KeyCode::UpArrow));
}

TEST_F(InputTest, TouchPhasesIdsAndDeltas) {
    T::touchBegin(100, {10, 20});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    // The raw id 100 is not passed on: scripts see small ids, handed out from 0.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);

    T::touchMove(100, {15, 18});
    T::touchBegin(200, {300, 300});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(touchById(0)->phase, TouchPhase::Moved);
    // (15, 18) minus (10, 20), the position in the frame before.
    EXPECT_EQ(touchById(0)->deltaPosition, Vec2(5, -2));
    EXPECT_EQ(touchById(1)->phase, TouchPhase::Began);

    frame();
    EXPECT_EQ(touchById(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(touchById(0)->deltaPosition, Vec2(0, 0));

    T::touchEnd(100);
    frame();
    // An ended touch stays listed for the frame that reports Ended and is gone in the next, which
    // frees its id.
    EXPECT_EQ(touchById(0)->phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // A new finger takes the lowest free id again.
    T::touchBegin(300, {1, 1});
    frame();
    ASSERT_NE(touchById(0), nullptr);
    EXPECT_EQ(touchById(0)->phase, TouchPhase::Began);
    EXPECT_EQ(touchById(1)->phase, TouchPhase::Stationary);
    // One finger is ending its stay as id 0 and one holds id 1, so index 5 is past the list; that
    // throws instead of giving back an empty touch.
    EXPECT_THROW(Input::getTouch(5), std::out_of_range);
}

TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEnded) {
    T::touchBegin(7, {50, 50});
    T::touchEnd(7);
    // Both events are in before this frame. The end is put off, so Began and Ended get a frame
    // each, and mouse button 0 shows the same two edges.
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseAndFirstFingerStandInForEachOther) {
    // The mouse is a touch while no finger is down. Its first report is no movement.
    T::setMouse({40, 60});
    T::mouseDown(0);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::getTouch(0).fromMouse);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(40, 60));
    T::setMouse({50, 60});
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    T::mouseUp(0);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // The first finger is mouse button 0, and the pointer follows it without a jump in "Mouse X".
    T::touchBegin(1, {600, 400});
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(600, 400));
    // The pointer was last at x 50, so counting the jump as movement would read (600 - 50) * 0.1 =
    // 55.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
    EXPECT_EQ(Input::touchCount(), 1);  // not counted twice
    T::touchMove(1, {620, 380});
    frame();
    // The axis is the pixel movement times 0.1: 620 - 600 = 20 gives 2. Positions grow downwards,
    // so the y movement 380 - 400 = -20 has its sign turned and also gives 2.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 2.0f);  // moved up
    T::touchEnd(1);
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputTest, SdlPointerEventsAreScaledAndEmulatedOnesIgnored) {
    auto& sys = engine::InputSystem::current();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 42;
    // SDL reports finger positions as fractions of the window, so 0.5 has to come out as half the
    // screen width.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    sys.handleSdlEvent(e);
    // SDL's own mouse copy of the finger must not add a second touch.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    // This id is how SDL marks a mouse event it made from a touch; without it the event would look
    // like a real left click.
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    sys.handleSdlEvent(m);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position,
              Vec2(0.5f * float(engine::Screen::width()), 0.25f * float(engine::Screen::height())));
    EXPECT_FALSE(Input::getTouch(0).fromMouse);

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 2;
    sys.handleSdlEvent(w);
    frame();
    // The wheel counts 0.1 per step, so 2 steps give 0.2. It is an amount for one frame and falls
    // to 0 when no new event comes in.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, KeyboardAxisIsSmoothedSnapsAndFallsBack) {
    T::pressKey(KeyCode::RightArrow);
    frame();
    // The smoothed value moves at 3 per second, so one frame of 1/60 s gives 0.05, while the raw
    // value is at 1 straight away.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 3.0f / 60, 1e-5);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1);
    // Going from 0 to 1 takes a third of a second at that speed, so half a second is enough, and
    // the value stops at 1.
    game.advance(0.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1);

    // The opposite key: snap through 0 first.
    T::releaseKey(KeyCode::RightArrow);
    T::pressKey(KeyCode::A);
    frame();
    // Without the snap the value would only have come down from 1 to 0.95.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -3.0f / 60, 1e-5);

    // Both directions held cancel out; released, the value falls back to 0.
    T::pressKey(KeyCode::D);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0);
    T::releaseKey(KeyCode::A);
    T::releaseKey(KeyCode::D);
    game.advance(0.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
}

TEST_F(InputTest, ControllerStickHasADeadZoneAndTheFarthestSourceWins) {
    T::setControllerAxis(engine::ControllerAxis::LeftY, 0.1f);
    frame();
    EXPECT_EQ(Input::controllerCount(), 1);
    // 0.1 lies within the dead zone and reads as exactly 0, yet the report is enough for a
    // controller to be counted.
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0);
    T::setControllerAxis(engine::ControllerAxis::LeftY, -1.0f);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -1);

    // A virtual axis beside the hardware: the value farthest from 0 is read.
    Input::setVirtualAxis("Vertical", 0.5f);
    // -1 is farther from 0 than 0.5, so the stick wins; the sign plays no part in the choice. The
    // virtual value takes over below, once the stick is back at 0.
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -1);
    T::setControllerAxis(engine::ControllerAxis::LeftY, 0);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.5f);
    Input::clearVirtualAxis("Vertical");
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0);
}

TEST_F(InputTest, VirtualButtonsHaveEdgesInTheFrameTheyChange) {
    frame();
    Input::setVirtualButton("Boost", true);
    // No frame has run since the call: the edge is there at once and lasts until the next frame().
    EXPECT_TRUE(Input::getButtonDown("Boost"));
    EXPECT_TRUE(Input::getButton("Boost"));
    frame();
    EXPECT_FALSE(Input::getButtonDown("Boost"));
    EXPECT_TRUE(Input::getButton("Boost"));
    Input::setVirtualButton("Boost", false);
    EXPECT_TRUE(Input::getButtonUp("Boost"));
    EXPECT_FALSE(Input::getButton("Boost"));
    // Only virtual: nothing is logged for an on-screen axis name.
    Input::setVirtualAxis("Steer", 0.25f);
    EXPECT_FLOAT_EQ(Input::getAxis("Steer"), 0.25f);
    // A name known only through its virtual value counts as known. A name with no source at all
    // still reads 0, but is logged in quotes, as the last check shows.
    EXPECT_FALSE(engine::Debug::containsSubstring("'Steer'"));
    EXPECT_FLOAT_EQ(Input::getAxis("Nothing"), 0);
    EXPECT_TRUE(engine::Debug::containsSubstring("'Nothing'"));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    T::pressKey(KeyCode::W);
    T::touchBegin(1, {5, 5});
    frame();
    // The finger also holds mouse button 0, so the key, the touch and the button all have to let
    // go. The touch ends as Canceled and not as Ended, so a script can tell this from a lifted
    // finger.
    T::loseFocus();
    frame();
    EXPECT_FALSE(Input::getKey(KeyCode::W));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::W));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::getMouseButton(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The back key is the keyboard's Escape, a phone's back key and a controller's
// Back button, each seen in the frame it is released; B and other keys are not.
TEST_F(InputTest, BackKeyIsReleasedEscapePhoneBackOrControllerBack) {
    struct Case {
        const char* what;
        Uint32 downType, upType;
        int code;  // SDL key or controller button
        bool isBack;
    };
    const Case cases[] = {
        {"Escape", SDL_KEYDOWN, SDL_KEYUP, SDLK_ESCAPE, true},
        {"phone back", SDL_KEYDOWN, SDL_KEYUP, SDLK_AC_BACK, true},
        {"controller Back", SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK, true},
        {"controller B", SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B, false},
        {"Backspace", SDL_KEYDOWN, SDL_KEYUP, SDLK_BACKSPACE, false},
    };
    auto& sys = engine::InputSystem::current();
    // SDL_Event is a union, so the code has to go into the member that fits the event type: the
    // key symbol for keys, the button for controllers.
    auto send = [&](const Case& c, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_KEYDOWN || type == SDL_KEYUP) e.key.keysym.sym = c.code;
        else e.cbutton.button = Uint8(c.code);
        sys.handleSdlEvent(e);
    };
    // Each row ends with its key up and one more frame run, so no held key or edge reaches the
    // next row.
    for (const Case& c : cases) {
        send(c, c.downType);
        frame();
        EXPECT_FALSE(Input::backKeyUp()) << c.what << ": not on the press";
        frame();
        EXPECT_FALSE(Input::backKeyUp()) << c.what << ": not while held";
        send(c, c.upType);
        frame();
        EXPECT_EQ(Input::backKeyUp(), c.isBack) << c.what;
        frame();
        EXPECT_FALSE(Input::backKeyUp()) << c.what << ": one frame only";
    }
    // A tap within one frame is still seen, a frame after its press.
    T::pressKey(KeyCode::Escape);
    T::releaseKey(KeyCode::Escape);
    frame();
    EXPECT_FALSE(Input::backKeyUp());
    frame();
    EXPECT_TRUE(Input::backKeyUp());

    // Held while the window loses focus: the key goes up, but nobody let go of a back key.
    T::pressKey(KeyCode::Escape);
    frame();
    T::loseFocus();
    frame();
    // The two calls part here, so backKeyUp() cannot simply be replaced by getKeyUp() for Escape.
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::backKeyUp());
}

}  // namespace
