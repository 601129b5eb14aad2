#pragma once
// Process-wide choices of the vehicle package: which device drives the
// player's car and, on a touch screen, which on-screen controls it shows.
// The match sets them at its start; they outlive scene loads.
namespace vehicle {

enum class ControllerType { Keyboard, Mobile, Gamepad };
enum class MobileController { TouchScreen, SteeringWheel };

const char* toString(ControllerType type);
const char* toString(MobileController scheme);

class VehicleSettings {
public:
    static ControllerType controllerType();
    static void setControllerType(ControllerType type);
    static MobileController mobileController();
    static void setMobileController(MobileController scheme);

    // Back to the start-up values (keyboard, touch-screen buttons), for tests.
    static void reset();
};

}  // namespace vehicle
