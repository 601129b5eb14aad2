// The on-screen car controls, touched through the real input module and
// EventSystem: what fingers on them put into the player's CarInput, several
// fingers at once, the steering wheel, and which scheme is on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/car_input.hpp"
#include "packages/vehicle/onscreen/onscreen_button.hpp"
#include "packages/vehicle/onscreen/onscreen_controls.hpp"
#include "packages/vehicle/onscreen/steering_wheel_control.hpp"
#include "packages/vehicle/player_car_input.hpp"
#include "packages/vehicle/vehicle_settings.hpp"
#include "support/test_game.hpp"
#include "support/ui_tap.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using vehicle::CarInput;
using vehicle::ControllerType;
using vehicle::MobileController;
using vehicle::OnscreenControls;
using vehicle::VehicleSettings;

constexpr float kStep = 0.02f;  // one fixed step per frame

// Puts a player car and the on-screen controls into one scene. There is no ground, so the tests
// read the CarInput that comes out and not how the car moves.
class OnscreenControlsTest : public ::testing::Test {
protected:
    OnscreenControlsTest() {
        // The settings are static and outlive a test, so they are reset both here and in the
        // destructor. The type is then set to Mobile because the controls are hidden for the other
        // types unless alwaysShow is on.
        VehicleSettings::reset();
        VehicleSettings::setControllerType(ControllerType::Mobile);
        auto& car = game.scene().create("Player car");
        controller = &car.add<vehicle::CarController>();
        input = &car.add<vehicle::PlayerCarInput>();
        GameObject& canvas = engine::ui::createCanvas(game.scene(), "Controls canvas");
        controls = &vehicle::buildOnscreenControls(canvas);
        // Changes to the settings reach the screen with a frame, so one runs before a test asks
        // where a control is.
        game.frame(kStep);
    }
    ~OnscreenControlsTest() override { VehicleSettings::reset(); }

    Vec2 centreOf(const engine::Ref<GameObject>& obj) {
        Vec2 c{-1, -1};
        // A missing control fails the test here but does not end it, since ASSERT cannot be used
        // in a function that returns a value. The caller goes on with (-1, -1).
        EXPECT_TRUE(obj && test::screenCenterOf(*obj, c)) << "control not on screen";
        return c;
    }
    // Returns a reference to the latest input, so a test that needs the values after advancing
    // further takes a copy, as held and released do below.
    const CarInput& after(float seconds) {
        game.advance(seconds, kStep);
        return input->last();
    }
    // False for an empty reference as well as for a control that is off, be it by itself or
    // through a parent.
    bool shown(const engine::Ref<GameObject>& obj) const { return obj && obj->activeInHierarchy(); }

    test::Game game;
    vehicle::CarController* controller = nullptr;
    vehicle::PlayerCarInput* input = nullptr;
    OnscreenControls* controls = nullptr;
};

struct HoldCase {
    const char* name;
    // A pointer to member, because the table of cases is built before any fixture exists;
    // controls->*c.control finds the object once the test runs.
    engine::Ref<GameObject> OnscreenControls::*control;
    // Used both ways: it must hold while the finger is down and must not hold after it is lifted.
    std::function<bool(const CarInput&)> asked;
};

class HoldEachControl : public OnscreenControlsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldEachControl, DrivesTheCarWhileHeldAndLetsGoOnRelease) {
    const HoldCase& c = GetParam();
    test::Finger finger(game, 1);
    finger.down(centreOf(controls->*c.control));
    const CarInput held = after(0.3f);
    EXPECT_TRUE(c.asked(held)) << c.name << " held";
    EXPECT_EQ(controller->input, held) << "the car drives on what the player asked";
    // Compares the whole struct, so the controller receives just what PlayerCarInput reports, with
    // no field lost on the way.
    finger.up();
    const CarInput released = after(0.5f);
    EXPECT_FALSE(c.asked(released)) << c.name << " released";
    // Stronger than the check before it: no field may keep a trace, including those this control
    // does not drive.
    EXPECT_EQ(released, CarInput{});
}

INSTANTIATE_TEST_SUITE_P(
    Controls, HoldEachControl,
    ::testing::Values(HoldCase{"gas", &OnscreenControls::gas, [](const CarInput& i) { return i.throttle == 1; }},
                      HoldCase{"brake", &OnscreenControls::brake, [](const CarInput& i) { return i.brake == 1; }},
                      HoldCase{"boost", &OnscreenControls::boost, [](const CarInput& i) { return i.boost; }},
                      HoldCase{"jump", &OnscreenControls::jump, [](const CarInput& i) { return i.jump; }},
                      HoldCase{"left", &OnscreenControls::left, [](const CarInput& i) { return i.steer < -0.9f; }},
                      HoldCase{"right", &OnscreenControls::right, [](const CarInput& i) { return i.steer > 0.9f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Three fingers with different ids show that each control follows its own touches.
TEST_F(OnscreenControlsTest, TwoFingersSteerAndAccelerateTogether) {
    test::Finger steer(game, 1), gas(game, 2);
    steer.down(centreOf(controls->right));
    gas.down(centreOf(controls->gas));
    CarInput in = after(0.3f);
    EXPECT_EQ(in.throttle, 1);
    EXPECT_GT(in.steer, 0.9f);

    // Lifting one finger ends only its own control.
    steer.up();
    in = after(0.5f);
    EXPECT_EQ(in.steer, 0);
    EXPECT_EQ(in.throttle, 1);

    // A third finger on the held gas, then the first one lifted: still held.
    test::Finger third(game, 3);
    // The gas now has two fingers on it. A button that remembered just a single pressed flag would
    // let go when the first one lifts.
    third.down(centreOf(controls->gas));
    gas.up();
    EXPECT_EQ(after(0.1f).throttle, 1);
    third.up();
    EXPECT_EQ(after(0.1f).throttle, 0);
}

TEST_F(OnscreenControlsTest, AFingerSlidingOffAButtonLetsGo) {
    test::Finger finger(game, 1);
    finger.down(centreOf(controls->gas));
    EXPECT_EQ(after(0.1f).throttle, 1);
    // Moved without being lifted: the throttle must end as soon as the finger leaves the button
    // and start again when it slides back on, with no new touch.
    finger.moveTo({640, 300});  // into the open scene
    EXPECT_EQ(after(0.1f).throttle, 0);
    finger.moveTo(centreOf(controls->gas));
    EXPECT_EQ(after(0.1f).throttle, 1);
    finger.up();
}

// Moves a finger round the wheel's centre from straight up by `degrees`
// (clockwise on screen is to the right), in small steps as a thumb would.
void turn(test::Finger& finger, Vec2 centre, float radius, float degrees) {
    // Screen y grows downwards, so -90 is straight up, and 90 degrees from there ends at angle 0,
    // right of the centre. Even the longest turn, 200 degrees, moves under 17 degrees a step, far
    // below the half turn at which the direction would be unclear.
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        const float a = glm::radians(-90 + degrees * float(i) / steps);
        finger.moveTo(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
}

TEST_F(OnscreenControlsTest, SteeringWheelTurnsTheCarAndSpringsBack) {
    VehicleSettings::setMobileController(MobileController::SteeringWheel);
    game.frame(kStep);
    // ASSERT, since the next line dereferences the wheel.
    ASSERT_TRUE(shown(controls->wheel));
    auto* wheel = controls->wheel->get<vehicle::SteeringWheelControl>();
    ASSERT_NE(wheel, nullptr);
    const Vec2 c = centreOf(controls->wheel);

    struct Turn {
        float degrees;
        float steer;
    };
    // Steering grows with the angle and is full at 90 degrees: 45 gives 0.5, and 200 still gives
    // 1. The expected picture angle follows from steer: 0.5 gives 360 - 45 = 315, and -1 gives
    // 450, which fmod brings to 90.
    for (const Turn t : {Turn{90, 1}, Turn{45, 0.5f}, Turn{-90, -1}, Turn{200, 1}}) {
        SCOPED_TRACE(t.degrees);
        test::Finger finger(game, 1);
        // Straight above the centre at the radius passed to turn(), so the first small step
        // carries on from here without a jump.
        finger.down(c + Vec2(0, -90));
        turn(finger, c, 90, t.degrees);
        EXPECT_NEAR(after(0.1f).steer, t.steer, 0.03f);
        // The picture turns with it (the UI's positive z is counter-clockwise).
        EXPECT_NEAR(wheel->wheel->localEulerAngles().z, std::fmod(360 - t.steer * 90, 360.0f), 1.5f);

        // The wheel has to be back at exactly 0 before the next case, or the rest would add to its
        // turn.
        finger.up();
        EXPECT_NEAR(after(0.5f).steer, 0, 1e-4f);
        EXPECT_EQ(wheel->angle(), 0);
    }
}

TEST_F(OnscreenControlsTest, SteeringWheelIgnoresAFingerCrossingItsMiddle) {
    VehicleSettings::setMobileController(MobileController::SteeringWheel);
    game.frame(kStep);
    const Vec2 c = centreOf(controls->wheel);
    test::Finger finger(game, 1);
    finger.down(c + Vec2(0, -90));
    finger.moveTo(c + Vec2(2, 1));   // in the dead middle: no direction to read
    // From top to bottom is a half turn with no telling which way round. Read as a rotation it
    // would mean full lock, so the expected steering is 0.
    finger.moveTo(c + Vec2(0, 90));  // straight through to the other side
    EXPECT_NEAR(after(0.1f).steer, 0, 1e-4f);
    finger.up();
}

TEST_F(OnscreenControlsTest, SchemeAndControllerTypeChooseWhatIsOnScreen) {
    struct Case {
        ControllerType type;
        MobileController scheme;
        bool alwaysShow;
        bool buttons, wheel, pedals;
    };
    // Each row sets type, scheme and alwaysShow, so nothing carries over from the row before. The
    // type decides whether controls show at all, the scheme picks arrows or wheel, and the last
    // row shows alwaysShow overruling the type but not the scheme.
    const Case cases[] = {
        {ControllerType::Mobile, MobileController::TouchScreen, false, true, false, true},
        {ControllerType::Mobile, MobileController::SteeringWheel, false, false, true, true},
        {ControllerType::Keyboard, MobileController::TouchScreen, false, false, false, false},
        {ControllerType::Gamepad, MobileController::SteeringWheel, false, false, false, false},
        {ControllerType::Keyboard, MobileController::SteeringWheel, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(vehicle::toString(c.type)) + ", " + vehicle::toString(c.scheme));
        VehicleSettings::setControllerType(c.type);
        VehicleSettings::setMobileController(c.scheme);
        controls->alwaysShow = c.alwaysShow;
        // The settings are static and the controls take them up during a frame, so visibility is
        // read after one.
        game.frame(kStep);
        EXPECT_EQ(shown(controls->left), c.buttons);
        EXPECT_EQ(shown(controls->right), c.buttons);
        EXPECT_EQ(shown(controls->wheel), c.wheel);
        EXPECT_EQ(shown(controls->gas), c.pedals);
        EXPECT_EQ(shown(controls->jump), c.pedals);
    }
}

TEST_F(OnscreenControlsTest, SwitchingSchemeWhileSteeringStopsTheTurn) {
    test::Finger finger(game, 1);
    finger.down(centreOf(controls->right));
    // Confirms that the car is really turning before the switch; otherwise the zero below would
    // say nothing.
    EXPECT_GT(after(0.3f).steer, 0.9f);
    // The held arrow goes off screen with its scheme: the car must not keep turning.
    VehicleSettings::setMobileController(MobileController::SteeringWheel);
    EXPECT_NEAR(after(0.5f).steer, 0, 1e-4f);
    // The button itself must have let go although its finger is still down; the finger is lifted
    // only afterwards.
    EXPECT_FALSE(controls->right->get<vehicle::OnscreenButton>()->held());
    finger.up();
}

}  // namespace
