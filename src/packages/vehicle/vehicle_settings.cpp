/*
 * Holds the chosen controller type and touch scheme in a single shared State that the static
 * getters and setters read and write directly. A change is therefore seen by the next reader, with
 * no notification sent.
 */
#include "packages/vehicle/vehicle_settings.hpp"

namespace vehicle {
namespace {

struct State {
    ControllerType type = ControllerType::Keyboard;
    MobileController mobile = MobileController::TouchScreen;
};

// Built on first use, so it is ready even for callers that run during static initialisation. The
// member defaults of State double as the values reset() restores.
State& state() {
    static State s;
    return s;
}

}  // namespace

const char* toString(ControllerType type) {
    switch (type) {
        case ControllerType::Keyboard: return "keyboard";
        case ControllerType::Mobile: return "mobile";
        case ControllerType::Gamepad: return "gamepad";
    }
    return "?";
}

const char* toString(MobileController scheme) {
    switch (scheme) {
        case MobileController::TouchScreen: return "touch-screen buttons";
        case MobileController::SteeringWheel: return "steering wheel";
    }
    return "?";
}

ControllerType VehicleSettings::controllerType() { return state().type; }
void VehicleSettings::setControllerType(ControllerType type) { state().type = type; }
MobileController VehicleSettings::mobileController() { return state().mobile; }
void VehicleSettings::setMobileController(MobileController scheme) { state().mobile = scheme; }
void VehicleSettings::reset() { state() = State{}; }

}  // namespace vehicle
