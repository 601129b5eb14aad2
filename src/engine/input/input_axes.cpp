/*
 * Holds the fixed tables of named axes and buttons, and the step that smooths a keyboard axis. The
 * tables are built on first use and stay unchanged, so pointers from the find functions remain
 * valid. InputSystem walks the axis table by index and keeps one smoothed value per entry under
 * the same index.
 */
#include "engine/input/input_axes.hpp"

#include "engine/core/math.hpp"

namespace engine {

namespace {

// Source, sensitivity, gravity and snap keep the struct defaults, so these axes read keys and move
// 3 units per second both ways.
AxisDefinition keysAxis(std::string_view name, std::vector<KeyCode> neg, std::vector<KeyCode> pos, ControllerAxis stick) {
    AxisDefinition d;
    d.name = name;
    d.negative = std::move(neg);
    d.positive = std::move(pos);
    d.controllerAxis = stick;
    return d;
}

// Here sensitivity is a plain gain: 10 pixels of movement read as 1.0.
AxisDefinition pointerAxis(std::string_view name, AxisSource source) {
    AxisDefinition d;
    d.name = name;
    d.source = source;
    d.sensitivity = kMouseAxisGain;
    return d;
}

}  // namespace

const std::vector<AxisDefinition>& axisDefinitions() {
    static const std::vector<AxisDefinition> defs = {
        keysAxis("Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}, ControllerAxis::LeftX),
        keysAxis("Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}, ControllerAxis::LeftY),
        pointerAxis("Mouse X", AxisSource::MouseX),
        pointerAxis("Mouse Y", AxisSource::MouseY),
        pointerAxis("Mouse ScrollWheel", AxisSource::ScrollWheel),
    };
    return defs;
}

const std::vector<ButtonDefinition>& buttonDefinitions() {
    static const std::vector<ButtonDefinition> defs = {
        {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::JoystickButton0}},
        {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1, KeyCode::JoystickButton1}},
        {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2, KeyCode::JoystickButton2}},
        {"Jump", {KeyCode::Space, KeyCode::JoystickButton3}},
        {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0}},
        {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1}},
    };
    return defs;
}

const AxisDefinition* findAxis(std::string_view name) {
    for (const auto& a : axisDefinitions())
        if (a.name == name) return &a;
    return nullptr;
}

const ButtonDefinition* findButton(std::string_view name) {
    for (const auto& b : buttonDefinitions())
        if (b.name == name) return &b;
    return nullptr;
}

void SmoothedAxis::step(float target, float dt, float sensitivity, float gravity, bool snap) {
    if (target != 0) {
        // With value 0.5, target -1, sensitivity 3 and dt 0.1, snapping gives 0 and then -0.3;
        // without it the value would still be 0.2 on the old side.
        if (snap && value * target < 0) value = 0;
        value = moveTowards(value, target, sensitivity * dt);
    } else {
        value = moveTowards(value, 0.0f, gravity * dt);
    }
}

}  // namespace engine
