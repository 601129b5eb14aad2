// What the player's devices put into the car's input, per controller type
// and on-screen scheme, through the engine's real input path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/car_input.hpp"
#include "packages/vehicle/player_car_input.hpp"
#include "packages/vehicle/vehicle_settings.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Input;
using engine::KeyCode;
using vehicle::CarInput;
using vehicle::ControllerType;
using vehicle::MobileController;
using vehicle::VehicleSettings;

// The settings are shared static state, so they are reset on both sides of each test and a failed
// test can't leak its controller type into the next. The destructor body runs before the members
// are destroyed, so the reset happens while the game still exists.
class PlayerDevices : public ::testing::Test {
protected:
    PlayerDevices() {
        VehicleSettings::reset();
        auto& obj = game.scene().create("Player car");
        car = &obj.add<vehicle::CarController>();
        obj.add<vehicle::PlayerCarInput>();
        game.frame(0.02f);
    }
    ~PlayerDevices() override { VehicleSettings::reset(); }

    // Steps the game in 0.02 s frames and returns a reference to the car's live input, not a
    // snapshot. A test that needs a value after further frames must copy it, as the CarInput
    // locals below do.
    const CarInput& after(float seconds) {
        game.advance(seconds, 0.02f);
        return car->input;
    }

    test::Game game;
    // Not owned: it points at the component added to the game's scene and is valid only while that
    // object lives.
    vehicle::CarController* car = nullptr;
};

TEST(VehicleSettings, StartsOnKeyboardAndTouchButtonsAndResets) {
    VehicleSettings::reset();
    EXPECT_EQ(VehicleSettings::controllerType(), ControllerType::Keyboard);
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::TouchScreen);
    VehicleSettings::setControllerType(ControllerType::Mobile);
    VehicleSettings::setMobileController(MobileController::SteeringWheel);
    EXPECT_EQ(VehicleSettings::controllerType(), ControllerType::Mobile);
    EXPECT_EQ(VehicleSettings::mobileController(), MobileController::SteeringWheel);
    VehicleSettings::reset();
    EXPECT_EQ(VehicleSettings::controllerType(), ControllerType::Keyboard);
}

TEST(CarInputRecord, ClampsEveryValueIntoItsRange) {
    // Each number lies outside its range: throttle 3 becomes 1, brake -1 becomes 0 and steer -7
    // becomes -1, while the flags pass through unchanged.
    const CarInput wild{.throttle = 3, .brake = -1, .steer = -7, .handbrake = true, .boost = false, .jump = true};
    const CarInput c = wild.clamped();
    EXPECT_EQ(c.throttle, 1);
    EXPECT_EQ(c.brake, 0);
    EXPECT_EQ(c.steer, -1);
    EXPECT_TRUE(c.handbrake && c.jump && !c.boost);
    // NaN compares false with both limits, so an ordinary clamp can let it through. Here it has to
    // end up as the default value.
    const CarInput nan{.throttle = NAN, .brake = NAN, .steer = NAN};
    EXPECT_EQ(nan.clamped(), CarInput{});
}

TEST_F(PlayerDevices, KeyboardDrivesSteersSmoothlyAndFiresTheButtons) {
    Input::testing::pressKey(KeyCode::W);
    Input::testing::pressKey(KeyCode::D);
    Input::testing::pressKey(KeyCode::Space);
    Input::testing::pressKey(KeyCode::LeftShift);
    const CarInput first = after(0.06f);
    EXPECT_EQ(first.throttle, 1);
    EXPECT_GT(first.steer, 0);
    EXPECT_LT(first.steer, 0.5f) << "keys steer in gradually";
    EXPECT_TRUE(first.boost);
    EXPECT_TRUE(first.jump);
    // By now D has been held for 0.56 s in total, long enough for the gradual steering to reach
    // its full value of 1.
    EXPECT_FLOAT_EQ(after(0.5f).steer, 1);

    Input::testing::releaseKey(KeyCode::D);
    Input::testing::pressKey(KeyCode::LeftArrow);  // the other way: through the middle at once
    // A single frame must take steering from 1 to between -0.2 and 0. Easing down from the old
    // value would still be positive, and jumping straight to full left would give -1.
    const CarInput swapped = after(0.02f);
    EXPECT_LT(swapped.steer, 0);
    EXPECT_GT(swapped.steer, -0.2f);

    Input::testing::releaseKey(KeyCode::W);
    Input::testing::pressKey(KeyCode::DownArrow);
    EXPECT_EQ(after(0.02f).throttle, 0);
    // Reads the same frame that the after() call on the previous line produced, so these two
    // checks must stay in this order.
    EXPECT_EQ(car->input.brake, 1);
}

TEST_F(PlayerDevices, ControllerCountsOnlyForTheGamepadType) {
    Input::testing::setControllerAxis(engine::ControllerAxis::LeftX, -0.6f);
    Input::testing::setControllerAxis(engine::ControllerAxis::RightTrigger, 0.8f);
    Input::testing::controllerButton(1, true);
    EXPECT_EQ(after(0.04f), CarInput{});

    // The device values set above are still held, so changing the type alone must make them count.
    // After two frames they arrive at full size, without the ramp that keys get.
    VehicleSettings::setControllerType(ControllerType::Gamepad);
    const CarInput in = after(0.04f);
    EXPECT_FLOAT_EQ(in.steer, -0.6f);
    EXPECT_FLOAT_EQ(in.throttle, 0.8f);
    EXPECT_TRUE(in.boost);
    // A stick resting inside the dead zone does not steer.
    Input::testing::setControllerAxis(engine::ControllerAxis::LeftX, 0.1f);
    EXPECT_EQ(after(0.04f).steer, 0);
}

struct MobileCase {
    std::string name;
    MobileController scheme;
    std::function<void()> touch;
    // Zero means the touched control must not steer at all.
    float steerSign;  // expected direction after a second
};

class MobileControls : public PlayerDevices, public ::testing::WithParamInterface<MobileCase> {};

TEST_P(MobileControls, OnScreenControlsDriveByTheChosenScheme) {
    const MobileCase& c = GetParam();
    VehicleSettings::setControllerType(ControllerType::Mobile);
    VehicleSettings::setMobileController(c.scheme);
    // Gas and boost are held in every case, since both schemes share them and differ only in how
    // they steer.
    Input::setVirtualButton(vehicle::kGasButton, true);
    Input::setVirtualButton(vehicle::kBoostButton, true);
    c.touch();
    const CarInput in = after(1);
    EXPECT_EQ(in.throttle, 1);
    EXPECT_TRUE(in.boost);
    // Multiplying by the sign lets one check serve both directions: a steer of -0.7 with sign -1
    // gives 0.7, above 0.3. With sign 0 the product could never pass, so that case needs its own
    // exact check.
    if (c.steerSign == 0)
        EXPECT_EQ(in.steer, 0);
    else
        EXPECT_GT(in.steer * c.steerSign, 0.3f);
    // Gas is let go first, so a throttle of 1 can then come only from the W key.
    Input::setVirtualButton(vehicle::kGasButton, false);
    // The keyboard keeps working beside the on-screen controls (desktop play).
    Input::testing::pressKey(KeyCode::W);
    EXPECT_EQ(after(0.04f).throttle, 1);
}

// The last two cases move the control that belongs to the other scheme and expect no steering. The
// case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Schemes, MobileControls,
    ::testing::Values(
        MobileCase{"ButtonsRight", MobileController::TouchScreen, [] { Input::setVirtualButton(vehicle::kRightButton, true); }, 1},
        MobileCase{"ButtonsLeft", MobileController::TouchScreen, [] { Input::setVirtualButton(vehicle::kLeftButton, true); }, -1},
        MobileCase{"WheelLeft", MobileController::SteeringWheel, [] { Input::setVirtualAxis(vehicle::kSteeringWheelAxis, -0.7f); }, -1},
        MobileCase{"WheelIgnoresButtons", MobileController::SteeringWheel, [] { Input::setVirtualButton(vehicle::kRightButton, true); }, 0},
        MobileCase{"ButtonsIgnoreWheel", MobileController::TouchScreen, [] { Input::setVirtualAxis(vehicle::kSteeringWheelAxis, 0.9f); }, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
