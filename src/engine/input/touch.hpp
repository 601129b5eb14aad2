#pragma once
// One finger on the screen, as the input module reports it each frame.
#include "engine/core/math.hpp"

namespace engine {

// Began: first frame down. Moved / Stationary: later frames, moved or not
// since the last frame. Ended: lifted since the last frame (reported for one
// frame). Canceled: the system took the touch away (reported for one frame).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;            // small number, the lowest free one when the finger came down
    Vec2 position{0, 0};         // window pixels, origin top-left, y down
    Vec2 deltaPosition{0, 0};    // pixels moved since the last frame
    Vec2 rawPosition{0, 0};      // where the finger came down
    TouchPhase phase = TouchPhase::Began;
    bool fromMouse = false;      // the mouse standing in for a finger
};

}  // namespace engine
