/*
 * Start picks a controller type from what is plugged in, and each update changes it when the other
 * kind of device is used. The choice lives in the shared VehicleSettings, and without new input it
 * stays as it was.
 */
#include "content/play/control_device_switch.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/input/input_axes.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace content::play {
namespace {

using engine::Input;
using vehicle::ControllerType;
using vehicle::VehicleSettings;

// A stick counts for as long as it is held past the dead zone, which filters out drift; a button
// counts only in the frame it goes down.
bool controllerUsed() {
    for (int a = 0; a < int(engine::ControllerAxis::Count); ++a)
        if (std::fabs(Input::getControllerAxis(engine::ControllerAxis(a))) > engine::kControllerDeadZone) return true;
    // Relies on the joystick key codes being consecutive.
    for (int b = int(engine::KeyCode::JoystickButton0); b <= int(engine::KeyCode::JoystickButton14); ++b)
        if (Input::getKeyDown(engine::KeyCode(b))) return true;
    return false;
}

bool screenTouched() {
    // A mouse click stands in for a finger, but it is no sign of a touch screen.
    for (const engine::Touch& t : Input::touches())
        if (t.phase == engine::TouchPhase::Began && !t.fromMouse) return true;
    return false;
}

}  // namespace

void ControlDeviceSwitch::start() {
    VehicleSettings::setControllerType(Input::controllerCount() > 0 ? ControllerType::Gamepad : ControllerType::Mobile);
}

void ControlDeviceSwitch::update() {
    // Touch is tested first, so it wins when both are used in one frame.
    if (screenTouched()) VehicleSettings::setControllerType(ControllerType::Mobile);
    else if (controllerUsed()) VehicleSettings::setControllerType(ControllerType::Gamepad);
}

}  // namespace content::play
