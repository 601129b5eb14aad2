#pragma once
// What a driver asks of a car in one moment. Every source writes the same
// record: the keyboard, a game controller, the on-screen controls or the
// computer driver. The car reads it in each fixed step.
#include <algorithm>

namespace vehicle {

// A car whose up leans further from the world's than this (its up's height,
// 1 upright) is lying: on its roof or side, or propped on its tail against a
// net. It rights itself after a while, and its driver waits for that.
inline constexpr float kLyingUpDot = 0.6f;

struct CarInput {
    float throttle = 0;     // 0..1, forward drive
    float brake = 0;        // 0..1, brakes while rolling forward, reverse once (nearly) stopped
    float steer = 0;        // -1 (full left) .. 1 (full right)
    bool handbrake = false;  // locks the rear wheels and loosens their grip
    bool boost = false;      // rocket push while the meter lasts
    bool jump = false;       // held; a jump starts on the press, while grounded

    // The same record with each value in its range (NaN reads as 0).
    CarInput clamped() const {
        CarInput c = *this;
        c.throttle = clampRange(throttle, 0, 1);
        c.brake = clampRange(brake, 0, 1);
        c.steer = clampRange(steer, -1, 1);
        return c;
    }

    bool operator==(const CarInput&) const = default;

private:
    static float clampRange(float v, float lo, float hi) {
        if (!(v == v)) return 0;
        return std::clamp(v, lo, hi);
    }
};

}  // namespace vehicle
