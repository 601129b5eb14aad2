#pragma once
// The named axes and buttons the game reads (like a typical engine's input
// manager). Keyboard halves of "Horizontal" and "Vertical" are smoothed:
// the value moves toward the pressed direction at `sensitivity` units per
// second, falls back to 0 at `gravity` units per second, and snaps to 0 first
// when the opposite direction is pressed. Controller sticks and virtual axes
// are read raw (stick with a dead zone). When several sources give a value,
// the one farthest from 0 wins.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/key_code.hpp"

namespace engine {

enum class AxisSource { Keys, MouseX, MouseY, ScrollWheel };

struct AxisDefinition {
    std::string_view name;
    AxisSource source = AxisSource::Keys;
    std::vector<KeyCode> negative;  // Keys only
    std::vector<KeyCode> positive;
    std::optional<ControllerAxis> controllerAxis;
    float sensitivity = 3;  // Keys: units per second toward the target; mouse: gain per pixel or notch
    float gravity = 3;      // Keys: units per second back to 0
    bool snap = true;
};

struct ButtonDefinition {
    std::string_view name;
    std::vector<KeyCode> keys;
};

inline constexpr float kControllerDeadZone = 0.19f;
// "Mouse X"/"Mouse Y" per pixel of pointer movement, "Mouse ScrollWheel" per notch.
inline constexpr float kMouseAxisGain = 0.1f;

// "Horizontal", "Vertical", "Mouse X", "Mouse Y" (positive: pointer moving
// up), "Mouse ScrollWheel" (positive: wheel turned away from the user).
const std::vector<AxisDefinition>& axisDefinitions();
// "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel".
const std::vector<ButtonDefinition>& buttonDefinitions();
const AxisDefinition* findAxis(std::string_view name);
const ButtonDefinition* findButton(std::string_view name);

// One smoothed keyboard axis value.
struct SmoothedAxis {
    float value = 0;
    // target is -1, 0 or 1; dt in seconds.
    void step(float target, float dt, float sensitivity, float gravity, bool snap);
};

}  // namespace engine
