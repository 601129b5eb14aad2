#pragma once
// Fills the player's CarController input from the devices, every fixed step.
// Which device counts follows VehicleSettings: the keyboard always (a phone
// has none pressed, and a desktop keeps working when the match switches to
// the on-screen controls), plus the game controller for the gamepad type or
// the on-screen controls for the mobile type. Of several sources the
// strongest value wins.
//
// Keyboard: W / up arrow drive, S / down arrow brake and reverse, A D / left
// right arrows steer, space boost, shift jump, left control handbrake.
// Controller: left stick steers, right trigger drives, left trigger brakes,
// A (button 0) jumps, B (1) boosts, X (2) handbrake.
// On-screen controls write the virtual buttons and the axis named below
// (Input::setVirtualButton / setVirtualAxis): the touch-screen scheme steers
// with the "Left"/"Right" buttons, the steering-wheel scheme with the axis.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/vehicle/car_input.hpp"

namespace vehicle {

class CarController;

inline constexpr const char* kGasButton = "Gas";
inline constexpr const char* kBrakeButton = "Brake";
inline constexpr const char* kLeftButton = "Left";
inline constexpr const char* kRightButton = "Right";
inline constexpr const char* kBoostButton = "Boost";
inline constexpr const char* kJumpButton = "CarJump";
inline constexpr const char* kHandbrakeButton = "Handbrake";
inline constexpr const char* kSteeringWheelAxis = "SteeringWheel";  // -1 full left .. 1 full right

class PlayerCarInput : public engine::Script {
public:
    // How fast digital steering (keys, touch buttons) moves, per second.
    float steerRate = 5;
    float steerReturnRate = 8;

    // What the devices asked for at the last fixed step.
    const CarInput& last() const { return last_; }

protected:
    void start() override;
    void fixedUpdate() override;

private:
    float digitalSteer(float target, float dt);

    engine::Ref<CarController> car_;
    CarInput last_;
    float steer_ = 0;
};

}  // namespace vehicle
