#pragma once
// The input facade that scripts read: keys, mouse, touches, named axes and
// buttons, controllers, and the virtual axes and buttons that on-screen
// controls write. Values are sampled in the input phase at the start of each
// frame (see input_system.hpp), so every script sees the same input all
// frame long. Without a running Application every read gives "nothing".
//
// Coordinates: window pixels, origin at the top-left corner, x right, y down
// (the same as Camera::worldToScreenPoint and the UI). Axis "Mouse Y" is
// positive when the pointer moves up the screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/key_code.hpp"
#include "engine/input/touch.hpp"

namespace engine {

class Input {
public:
    // Held now / went down this frame / went up this frame. Mouse buttons are
    // Mouse0.., controller buttons JoystickButton0.. (any controller).
    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // The device's back key went up this frame: Escape on a keyboard (a
    // phone's back key arrives as Escape) or a controller's Back button.
    // A controller's B is left to UI focus navigation as "cancel".
    // False for the rest of the frame once useBackKey() was called, and when
    // the key only went up because the window lost focus while it was held.
    static bool backKeyUp();
    // This release has done its job (the UI pressed a back button with it), so
    // scripts that read backKeyUp() later in the frame do not act on it too.
    static void useBackKey();

    // Mouse buttons: 0 left, 1 right, 2 middle. On a touch screen the first
    // finger down acts as button 0.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();  // wheel notches this frame; y > 0 turned away from the user

    // Touches of this frame, in the order the fingers came down (the mouse
    // stands in as one touch while no finger is down).
    static int touchCount();
    static Touch getTouch(int index);  // throws std::out_of_range for a bad index
    static const std::vector<Touch>& touches();

    // Named axes: "Horizontal", "Vertical" (keyboard smoothed, controller stick
    // raw), "Mouse X", "Mouse Y" (pointer movement, 0.1 per pixel),
    // "Mouse ScrollWheel" (0.1 per notch). A virtual axis of the same name is
    // read too; the value farthest from 0 wins.
    static float getAxis(std::string_view name);
    // The same without keyboard smoothing (-1, 0 or 1 from keys).
    static float getAxisRaw(std::string_view name);
    // Named buttons: "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel",
    // and any virtual button.
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    // Virtual axes and buttons, for on-screen controls; they hold their value
    // until changed (or the Application ends) and take effect at once.
    static void setVirtualAxis(std::string_view name, float value);
    static void clearVirtualAxis(std::string_view name);
    static void setVirtualButton(std::string_view name, bool pressed);

    // Controllers (SDL game controller API): sticks -1..1 with y up positive,
    // triggers 0..1; raw values of whichever controller is farthest from rest.
    static int controllerCount();
    static float getControllerAxis(ControllerAxis axis);
    // Extra SDL controller mappings (SDL's text format); see InputSystem.
    static bool addControllerMappings(const std::string& path);

    // Headless input for tests and demos. Every call queues an event that takes
    // effect at the next frame's input phase, through the same code as real
    // SDL events. Positions in window pixels (origin top-left, y down).
    struct testing {
        static void pressKey(KeyCode key);
        static void releaseKey(KeyCode key);
        static void setMouse(Vec2 position);
        static void mouseDown(int button = 0);
        static void mouseUp(int button = 0);
        static void scroll(float notchesY, float notchesX = 0);
        // finger: any number naming this finger until it ends; the reported
        // Touch::fingerId is the lowest free one, as on a device.
        static void touchBegin(std::int64_t finger, Vec2 position);
        static void touchMove(std::int64_t finger, Vec2 position);
        static void touchEnd(std::int64_t finger);
        static void touchCancel(std::int64_t finger);
        // A controller that is plugged in while any value was set.
        static void setControllerAxis(ControllerAxis axis, float value);
        static void controllerButton(int button, bool down);  // button 0 = JoystickButton0
        static void loseFocus();
    };
};

}  // namespace engine
