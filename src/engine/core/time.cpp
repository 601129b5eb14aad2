/*
 * Reads the clock values held in the shared state; deltaTime() and time() switch to the fixed-step
 * clock while a fixed step runs, so the same script code works in both phases.
 */
#include "engine/core/time.hpp"

#include "engine/core/internals.hpp"

namespace engine {

float Time::deltaTime() {
    auto& I = in();
    return I.inFixedStep ? I.fixedDeltaTime : I.deltaTime;
}
float Time::unscaledDeltaTime() { return in().unscaledDeltaTime; }
float Time::time() {
    auto& I = in();
    return float(I.inFixedStep ? I.fixedTime : I.time);
}
double Time::timeAsDouble() { return in().time; }
float Time::unscaledTime() { return float(in().unscaledTime); }
float Time::realtimeSinceStartup() { return float(in().unscaledTime); }
float Time::fixedDeltaTime() { return in().fixedDeltaTime; }
float Time::fixedTime() { return float(in().fixedTime); }
float Time::timeScale() { return in().timeScale; }
// A negative scale is stored as 0, which keeps game time from running backwards.
void Time::setTimeScale(float scale) { in().timeScale = scale < 0 ? 0 : scale; }
unsigned long long Time::frameCount() { return in().frameCount; }
bool Time::inFixedStep() { return in().inFixedStep; }
float Time::fixedInterpolation() {
    auto& I = in();
    // With 0.005 s accumulated and a 0.02 s step this gives 0.25.
    return float(I.accumulator / I.fixedDeltaTime);
}

}  // namespace engine
