#pragma once
// One raw input happening, in the form the input module applies at the
// start of a frame. SDL events are translated into these, and the test
// injection API queues them directly, so both go through the same code.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/input/key_code.hpp"

namespace engine {

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct InputEvent {
    enum class Kind {
        KeyDown,       // key: any key code, mouse and controller buttons included
        KeyUp,
        MouseMove,     // position: window pixels
        Scroll,        // position: wheel notches (x right, y away from the user)
        FingerDown,    // finger: the platform's id; position: window pixels
        FingerMove,
        FingerUp,
        FingerCancel,
        ControllerAxis,  // controller, axis, value (sticks -1..1 with y up, triggers 0..1)
        ControllerGone,  // controller: its axes return to rest
        FocusLost,     // everything held is let go, touches are cancelled
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    Vec2 position{0, 0};
    std::int64_t finger = 0;
    int controller = 0;
    engine::ControllerAxis axis = engine::ControllerAxis::LeftX;
    float value = 0;
};

}  // namespace engine
