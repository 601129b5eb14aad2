#pragma once
// The input subsystem: keys, mouse, touches, controllers and the virtual
// axes and buttons of on-screen controls, sampled once per frame in the input
// phase. Game code reads it through the Input facade (input.hpp).
//
// Each frame's input phase: last frame's edges are cleared, ended touches
// dropped; then the events queued since (test injection, deferred releases)
// and, when a window exists (SDL video is initialised), every SDL event are
// applied in order. SDL_PollEvent is called here only; each polled event is
// also handed to the open window (resize, close, its own keys).
//
// A press and its release inside one frame are not lost: the release is
// applied at the next frame, so the press is seen for one frame first.
//
// Positions are window pixels with the origin at the top-left corner, x
// right and y down, the same as the renderer's cameras and the UI.
//
// The mouse and the fingers stand in for each other: while no finger is
// down, a held left mouse button is also reported as a touch (fromMouse);
// the first finger that comes down while no other is down also acts as mouse
// button 0, and the mouse position follows it. SDL's own emulation events are
// ignored so that nothing is counted twice.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.hpp"
#include "engine/input/input_axes.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/touch.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputSystem : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::input; }
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The running Application's input (made on first use).
    static InputSystem& current();

    void onInput() override;

    // Queues an event for the next input phase.
    void queue(const InputEvent& event) { pending_.push_back(event); }
    // Translates one SDL event and queues what it means (the poller calls
    // this; tests may hand in made-up events).
    void handleSdlEvent(const SDL_Event& event);

    // Keys, mouse buttons (Mouse0..) and controller buttons (JoystickButton0..).
    bool key(KeyCode k) const { return in(k) && held_[index(k)]; }
    bool keyDown(KeyCode k) const { return in(k) && down_[index(k)]; }
    bool keyUp(KeyCode k) const { return in(k) && up_[index(k)]; }
    // Went up this frame because the window lost focus, not by the player's hand.
    bool keyLetGo(KeyCode k) const { return in(k) && letGo_[index(k)]; }
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return down_.any(); }
    // See Input::useBackKey; cleared at each input phase.
    bool backKeyUsed() const { return backKeyUsed_; }
    void useBackKey() { backKeyUsed_ = true; }

    Vec2 mousePosition() const { return mouse_; }
    Vec2 mouseDelta() const { return mouseDelta_; }   // pixels this frame, y down
    Vec2 scrollDelta() const { return scroll_; }      // wheel notches this frame, y away from the user
    const std::vector<Touch>& touches() const { return touches_; }

    // Axes and buttons by name; see input_axes.hpp. Unknown axis names read
    // only the virtual axis of that name (a warning is logged once).
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

    // Virtual axes and buttons (on-screen controls). They take effect at once:
    // a button pressed during this frame's UI events reads as down this frame.
    void setVirtualAxis(std::string_view name, float value);
    void clearVirtualAxis(std::string_view name);
    std::optional<float> virtualAxis(std::string_view name) const;
    void setVirtualButton(std::string_view name, bool pressed);

    // Controllers: sticks -1..1 (y up positive), triggers 0..1, raw; the value
    // farthest from rest over all connected controllers.
    float controllerAxis(ControllerAxis a) const;
    int controllerCount() const { return int(padAxes_.size()); }
    // Loads extra SDL controller mappings (SDL's text format) now, or when
    // the controller subsystem starts. False when the file cannot be read now.
    bool addControllerMappings(const std::string& path);

private:
    bool backKeyUsed_ = false;
    struct Finger {
        std::int64_t raw;
        Touch touch;
        bool beganThisFrame = false;
    };
    struct VirtualButton {
        bool pressed = false;
        unsigned long long downFrame = 0, upFrame = 0;
    };
    static bool in(KeyCode k) { return int(k) > 0 && int(k) < kKeyCodeCount; }
    static std::size_t index(KeyCode k) { return std::size_t(int(k)); }

    void age();
    void apply(const InputEvent& e);
    bool shouldDefer(const InputEvent& e);
    void press(KeyCode k);
    void release(KeyCode k);
    void fingerDown(std::int64_t raw, Vec2 pos, bool fromMouse);
    void fingerMove(std::int64_t raw, Vec2 pos);
    void fingerEnd(std::int64_t raw, TouchPhase phase);
    Finger* finger(std::int64_t raw);
    bool realFingerActive() const;
    int freeFingerId() const;
    float keysTarget(std::size_t defIndex) const;
    float hardwareAxis(std::size_t defIndex, bool raw) const;
    const VirtualButton* virtualButton(std::string_view name) const;
    void startControllers();
    void stopControllers();
    float sdlWindowScale(std::uint32_t windowId) const;

    std::bitset<kKeyCodeCount> held_, down_, up_, letGo_;
    std::vector<InputEvent> pending_;
    std::vector<InputEvent> deferred_;
    std::bitset<kKeyCodeCount> deferredKeys_;
    std::vector<std::int64_t> deferredFingers_;

    Vec2 mouse_{0, 0}, framePrevMouse_{0, 0}, mouseDelta_{0, 0}, scroll_{0, 0};
    bool pointerJumped_ = false;
    bool mouseKnown_ = false;
    std::vector<Finger> fingers_;  // real fingers and the mouse stand-in, in arrival order
    std::vector<Touch> touches_;
    std::optional<std::int64_t> primary_;  // the finger acting as mouse button 0
    bool mouse0FromFinger_ = false;

    std::vector<SmoothedAxis> smoothed_;  // parallel to axisDefinitions()
    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, VirtualButton, std::less<>> virtualButtons_;
    mutable std::set<std::string, std::less<>> warnedAxes_;

    std::map<int, std::array<float, std::size_t(ControllerAxis::Count)>> padAxes_;  // by controller id
    std::map<int, std::set<KeyCode>> padButtons_;
    std::map<int, _SDL_GameController*> pads_;
    bool controllersStarted_ = false;
    bool hintsSet_ = false;
    std::vector<std::string> mappingFiles_;
};

}  // namespace engine
