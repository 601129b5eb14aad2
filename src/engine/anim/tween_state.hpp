#pragma once
// A running tween, shared by AnimationSystem (which owns and advances it)
// and the Tween handles.
#include <cstdint>

#include "engine/anim/animated_property.hpp"
#include "engine/anim/tween.hpp"

namespace engine {

struct TweenState {
    PropertyBinding target;
    AnimValue from, to;
    float duration = 0;
    float elapsed = 0;  // seconds since the start, delay included
    TweenOptions options;
    bool fresh = true;  // its first animation phase shows the from value
    bool done = false;

    // Writes the value at `elapsed`; true once at the end.
    bool apply();
    // Writes the end value and runs onComplete (once).
    void finish();
};

}  // namespace engine
