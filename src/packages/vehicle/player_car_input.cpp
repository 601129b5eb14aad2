/*
 * Samples keyboard, controller or on-screen controls once per fixed step and hands the result to
 * the car. The keys are read first as a base, then the chosen controller type adds its own sources
 * on top. Steering comes in two kinds: on/off sources are summed into a target that digitalSteer()
 * ramps towards over several steps, while analogue sources are used as they are.
 */
#include "packages/vehicle/player_car_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_axes.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace vehicle {
namespace {

using engine::Input;
using engine::KeyCode;

bool anyKey(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (Input::getKey(k)) return true;
    return false;
}

float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// Values past the threshold aren't rescaled, so the output steps from 0 straight to the threshold
// value.
float deadZone(float v) { return std::fabs(v) < engine::kControllerDeadZone ? 0.0f : v; }

}  // namespace

void PlayerCarInput::start() { car_ = gameObject().get<CarController>(); }

// Moves steer_ towards target by at most rate * dt and keeps it between calls, so it must run once
// per fixed step. With steerRate 5 and a step of 0.02 s, each call adds 0.1 and full lock takes
// ten calls. From -1 with target 1 it restarts at 0 and returns 0.1 in the same call.
float PlayerCarInput::digitalSteer(float target, float dt) {
    // Snap through the middle when the other way is pressed, like a keyboard axis.
    if (target != 0 && steer_ * target < 0) steer_ = 0;
    const float rate = target == 0 ? steerReturnRate : steerRate;
    const float step = rate * dt;
    steer_ += std::clamp(target - steer_, -step, step);
    return steer_;
}

void PlayerCarInput::fixedUpdate() {
    if (!car_) start();
    const float dt = engine::Time::fixedDeltaTime();
    CarInput in;
    const bool left = anyKey({KeyCode::A, KeyCode::LeftArrow});
    const bool right = anyKey({KeyCode::D, KeyCode::RightArrow});
    in.throttle = anyKey({KeyCode::W, KeyCode::UpArrow}) ? 1.0f : 0.0f;
    in.brake = anyKey({KeyCode::S, KeyCode::DownArrow}) ? 1.0f : 0.0f;
    in.boost = Input::getKey(KeyCode::Space);
    in.jump = anyKey({KeyCode::LeftShift, KeyCode::RightShift});
    in.handbrake = Input::getKey(KeyCode::LeftControl);
    // Left and right held together cancel to 0, which lets the steering return to the middle.
    float digital = float(right) - float(left);

    switch (VehicleSettings::controllerType()) {
        case ControllerType::Keyboard:
            break;
        case ControllerType::Gamepad:
            in.steer = deadZone(Input::getControllerAxis(engine::ControllerAxis::LeftX));
            // Taking the larger value keeps a held key at full throttle while the trigger rests at
            // 0.
            in.throttle = std::max(in.throttle, Input::getControllerAxis(engine::ControllerAxis::RightTrigger));
            in.brake = std::max(in.brake, Input::getControllerAxis(engine::ControllerAxis::LeftTrigger));
            in.jump = in.jump || Input::getKey(KeyCode::JoystickButton0);
            in.boost = in.boost || Input::getKey(KeyCode::JoystickButton1);
            in.handbrake = in.handbrake || Input::getKey(KeyCode::JoystickButton2);
            break;
        case ControllerType::Mobile:
            if (Input::getButton(kGasButton)) in.throttle = 1;
            if (Input::getButton(kBrakeButton)) in.brake = 1;
            in.boost = in.boost || Input::getButton(kBoostButton);
            in.jump = in.jump || Input::getButton(kJumpButton);
            in.handbrake = in.handbrake || Input::getButton(kHandbrakeButton);
            // The wheel's axis goes to in.steer and skips the ramp. The buttons join the keys in
            // digital, where the clamp stops a key and a button for the same side from adding up
            // to 2.
            if (VehicleSettings::mobileController() == MobileController::SteeringWheel)
                in.steer = Input::getAxisRaw(kSteeringWheelAxis);
            else
                digital = std::clamp(digital + float(Input::getButton(kRightButton)) -
                                         float(Input::getButton(kLeftButton)),
                                     -1.0f, 1.0f);
            break;
    }
    // The ramp runs even when an analogue source steers, so steer_ still eases back after a key is
    // let go. A ramp of 0.3 against a wheel at -0.6 gives -0.6.
    in.steer = stronger(digitalSteer(digital, dt), in.steer);
    last_ = in.clamped();
    car_->input = last_;
}

}  // namespace vehicle
