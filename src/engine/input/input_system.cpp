/*
 * Turns SDL events and injected events into the input state that scripts read during a frame.
 * onInput() runs once per frame: it clears last frame's edges, translates SDL events into the
 * pending queue, applies the queue in order, and then derives pointer movement, smoothed axes and
 * the touch list. Mouse and touch feed each other, as the first finger drives Mouse0 and the
 * pointer, and a mouse press makes a touch. Virtual axes and buttons skip the queue and are merged
 * in when read.
 */
#include "engine/input/input_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/input/key_map.hpp"
#include "engine/render/window_events.hpp"

namespace engine {
namespace {

// Raw id of the touch that the mouse stands in for, put at the very end of the range to keep it
// apart from real finger ids.
constexpr std::int64_t kMouseFinger = std::numeric_limits<std::int64_t>::min();

// On a tie the first argument wins, so 1 and -1 give 1.
float farthestFromZero(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// Rescales what lies beyond the dead zone so the output starts at 0 instead of jumping: 0.19 gives
// 0, 0.595 gives 0.5, -0.595 gives -0.5 and 1 gives 1.
float deadZone(float v) {
    const float m = std::abs(v);
    if (m < kControllerDeadZone) return 0;
    return std::copysign(std::min(1.0f, (m - kControllerDeadZone) / (1 - kControllerDeadZone)), v);
}

}  // namespace

// One slot per axis definition, pointer axes included, so a definition's index is also its slot;
// the pointer slots stay at 0.
InputSystem::InputSystem() : smoothed_(axisDefinitions().size()) {}

InputSystem::~InputSystem() { stopControllers(); }

InputSystem& InputSystem::current() { return Application::current().subsystem<InputSystem>(); }

void InputSystem::onInput() {
    // Must come before any event is applied, or last frame's down and up edges would be reported
    // again.
    age();
    backKeyUsed_ = false;
    // Without SDL video, as in headless tests, this part is skipped and just the queued events
    // drive the frame.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!hintsSet_) {
            // Touches are made from the mouse here, not by SDL.
            SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
            hintsSet_ = true;
        }
        if (!controllersStarted_) startControllers();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            WindowEvents::dispatch(e);
            handleSdlEvent(e);
        }
    }

    // Held-over events go ahead of new ones, so a late release is applied before a new press of
    // the same key. The deferral marks are cleared as well, since shouldDefer() decides afresh for
    // this batch.
    std::vector<InputEvent> batch = std::move(deferred_);
    deferred_.clear();
    batch.insert(batch.end(), pending_.begin(), pending_.end());
    pending_.clear();
    deferredKeys_.reset();
    deferredFingers_.clear();
    for (const InputEvent& e : batch) {
        // Deciding and applying must alternate event by event, because shouldDefer() looks at the
        // edges that earlier events in this batch have just set.
        if (shouldDefer(e)) deferred_.push_back(e);
        else apply(e);
    }

    // Movement is the difference between frame ends, so several moves in one frame add up. A jump,
    // such as a finger landing far from the old pointer, reports no movement.
    mouseDelta_ = pointerJumped_ ? Vec2(0, 0) : mouse_ - framePrevMouse_;
    framePrevMouse_ = mouse_;
    pointerJumped_ = false;

    const float dt = Time::unscaledDeltaTime();
    const auto& defs = axisDefinitions();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].source != AxisSource::Keys) continue;
        // Runs after the batch, so a key pressed this frame already pulls its axis.
        smoothed_[i].step(keysTarget(i), dt, defs[i].sensitivity, defs[i].gravity, defs[i].snap);
    }

    touches_.clear();
    // Touches that ended this frame are copied too, which gives scripts one frame to see Ended or
    // Canceled.
    for (const Finger& f : fingers_) touches_.push_back(f.touch);
}

void InputSystem::age() {
    down_.reset();
    up_.reset();
    letGo_.reset();
    scroll_ = {0, 0};
    // Finished touches are dropped one frame after they end, and that is also when their finger
    // ids become free again.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {0, 0};
        f.beganThisFrame = false;
    }
}

// A release of something pressed in this frame waits for the next frame, and
// so does everything after it for the same key or finger, to keep the order.
bool InputSystem::shouldDefer(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp:
            if (!in(e.key)) return false;
            // For down, up, down in one batch, the first down applies now and sets down_; the up
            // is held over and marks the key, so the second down waits as well. Next frame both
            // apply in order, and the key shows an up and a down edge. A quick tap thus reads as
            // held for one frame.
            if (deferredKeys_[index(e.key)] || (e.kind == K::KeyUp && down_[index(e.key)])) {
                deferredKeys_[index(e.key)] = true;
                return true;
            }
            return false;
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp:
        case K::FingerCancel: {
            const bool already =
                std::find(deferredFingers_.begin(), deferredFingers_.end(), e.finger) != deferredFingers_.end();
            const Finger* f = finger(e.finger);
            // The same rule for fingers: one that lands and lifts in a single batch shows Began
            // this frame and Ended the next. An end for an unknown finger is not held over, and
            // fingerEnd() ignores it.
            const bool endsNew = (e.kind == K::FingerUp || e.kind == K::FingerCancel) && f && f->beganThisFrame;
            if (already || endsNew) {
                if (!already) deferredFingers_.push_back(e.finger);
                return true;
            }
            return false;
        }
        // Pointer, scroll, controller axis and focus events apply at once. A focus loss therefore
        // lets go even of a key pressed in this same frame.
        default: return false;
    }
}

void InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
            if (e.key == KeyCode::Mouse0 && !held_[index(KeyCode::Mouse0)] && !realFingerActive())
                fingerDown(kMouseFinger, mouse_, true);
            press(e.key);
            break;
        case K::KeyUp:
            release(e.key);
            if (e.key == KeyCode::Mouse0) {
                // Once the button itself is released, a finger that had been holding Mouse0 no
                // longer owns it and will not release it again when it lifts.
                mouse0FromFinger_ = false;
                fingerEnd(kMouseFinger, TouchPhase::Ended);
            }
            break;
        case K::MouseMove:
            // The first report comes from nowhere: no movement to show for it.
            if (!mouseKnown_) pointerJumped_ = true;
            mouseKnown_ = true;
            mouse_ = e.position;
            fingerMove(kMouseFinger, e.position);
            break;
        case K::Scroll: scroll_ += e.position; break;
        case K::FingerDown: fingerDown(e.finger, e.position, false); break;
        case K::FingerMove: fingerMove(e.finger, e.position); break;
        case K::FingerUp: fingerEnd(e.finger, TouchPhase::Ended); break;
        case K::FingerCancel: fingerEnd(e.finger, TouchPhase::Canceled); break;
        case K::ControllerAxis: {
            // The first report from a controller creates its entry, which is why connecting one
            // queues a zero axis value.
            auto& axes = padAxes_[e.controller];
            axes[std::size_t(e.axis)] = e.value;
            break;
        }
        case K::ControllerGone:
            padAxes_.erase(e.controller);
            if (auto it = padButtons_.find(e.controller); it != padButtons_.end()) {
                // An unplugged controller sends no more button releases, so the buttons noted for
                // it are let go here instead of staying held.
                for (KeyCode k : it->second) release(k);
                padButtons_.erase(it);
            }
            break;
        case K::FocusLost:
            for (int k = 1; k < kKeyCodeCount; ++k)
                if (held_[std::size_t(k)]) {
                    release(KeyCode(k));
                    // Marks the release as forced. getKeyUp() still sees the up edge, but
                    // backKeyUp() uses this mark to ignore it.
                    letGo_[std::size_t(k)] = true;
                }
            for (Finger& f : fingers_)
                if (f.touch.phase != TouchPhase::Ended) f.touch.phase = TouchPhase::Canceled;
            // Cleared directly rather than through fingerEnd(), since the loop above has already
            // released Mouse0.
            primary_.reset();
            mouse0FromFinger_ = false;
            break;
    }
}

void InputSystem::press(KeyCode k) {
    // A press of a key that is already held makes no second down edge. Codes out of range are
    // ignored.
    if (!in(k) || held_[index(k)]) return;
    held_[index(k)] = true;
    down_[index(k)] = true;
}

void InputSystem::release(KeyCode k) {
    // A release without a press makes no up edge, for instance when the real key-up arrives after
    // a focus loss has let the key go.
    if (!in(k) || !held_[index(k)]) return;
    held_[index(k)] = false;
    up_[index(k)] = true;
}

// Finds live touches only. An ended one stays in the list for the rest of the frame, and skipping
// it lets the same raw id come down again as a new touch.
InputSystem::Finger* InputSystem::finger(std::int64_t raw) {
    for (Finger& f : fingers_)
        if (f.raw == raw && f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled) return &f;
    return nullptr;
}

bool InputSystem::realFingerActive() const {
    for (const Finger& f : fingers_)
        if (!f.touch.fromMouse && f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled)
            return true;
    return false;
}

// Gives the lowest id not in the list: with 0 and 2 taken it returns 1. Touches that ended this
// frame still count as taken.
int InputSystem::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Finger& f : fingers_) used = used || f.touch.fingerId == id;
        if (!used) return id;
    }
}

void InputSystem::fingerDown(std::int64_t raw, Vec2 pos, bool fromMouse) {
    if (finger(raw)) return;
    // Worked out before the new finger joins the list, because realFingerActive() would otherwise
    // find the finger itself.
    const bool first = !fromMouse && !realFingerActive() && !primary_;
    Finger f{raw, {}, true};
    f.touch.fingerId = freeFingerId();
    f.touch.position = f.touch.rawPosition = pos;
    f.touch.phase = TouchPhase::Began;
    f.touch.fromMouse = fromMouse;
    fingers_.push_back(f);
    if (first) {
        primary_ = raw;
        mouse_ = pos;
        pointerJumped_ = true;
        // The finger owns Mouse0 only if it pressed it. If the mouse already holds the button,
        // lifting the finger must leave it held.
        if (!held_[index(KeyCode::Mouse0)]) {
            press(KeyCode::Mouse0);
            mouse0FromFinger_ = true;
        }
    }
}

void InputSystem::fingerMove(std::int64_t raw, Vec2 pos) {
    Finger* f = finger(raw);
    if (!f) return;
    // A finger that began this frame keeps the phase Began and a zero delta, while its position
    // still follows the move.
    if (f->touch.phase != TouchPhase::Began) {
        // Moves within a frame add up: 3 and then 4 pixels give 7. A report without movement
        // leaves the phase Stationary.
        f->touch.deltaPosition += pos - f->touch.position;
        if (f->touch.deltaPosition != Vec2(0, 0)) f->touch.phase = TouchPhase::Moved;
    }
    f->touch.position = pos;
    if (primary_ && *primary_ == raw) mouse_ = pos;
}

void InputSystem::fingerEnd(std::int64_t raw, TouchPhase phase) {
    Finger* f = finger(raw);
    if (!f) return;
    f->touch.phase = phase;
    // When the first of two fingers lifts, Mouse0 is released and the second does not take over; a
    // new primary finger needs all real fingers up first.
    if (primary_ && *primary_ == raw) {
        primary_.reset();
        if (mouse0FromFinger_) {
            release(KeyCode::Mouse0);
            mouse0FromFinger_ = false;
        }
    }
}

// Keys for the same side count once and opposite sides cancel: D with RightArrow gives 1, A with D
// gives 0.
float InputSystem::keysTarget(std::size_t i) const {
    const AxisDefinition& d = axisDefinitions()[i];
    float target = 0;
    if (std::any_of(d.positive.begin(), d.positive.end(), [&](KeyCode k) { return key(k); })) target += 1;
    if (std::any_of(d.negative.begin(), d.negative.end(), [&](KeyCode k) { return key(k); })) target -= 1;
    return target;
}

float InputSystem::hardwareAxis(std::size_t i, bool raw) const {
    const AxisDefinition& d = axisDefinitions()[i];
    switch (d.source) {
        case AxisSource::MouseX: return mouseDelta_.x * d.sensitivity;
        // Pixels run downwards, so moving up 10 pixels is a delta of -10 and reads as 1.0.
        case AxisSource::MouseY: return -mouseDelta_.y * d.sensitivity;
        case AxisSource::ScrollWheel: return scroll_.y * d.sensitivity;
        case AxisSource::Keys: break;
    }
    float v = raw ? keysTarget(i) : smoothed_[i].value;
    // The dead zone applies here and not in controllerAxis(). With keys at 0.3 and the stick at
    // -0.595, the stick counts as -0.5 and wins.
    if (d.controllerAxis) v = farthestFromZero(v, deadZone(controllerAxis(*d.controllerAxis)));
    return v;
}

float InputSystem::axis(std::string_view name) const {
    const auto& defs = axisDefinitions();
    float v = 0;
    bool known = false;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name) {
            v = hardwareAxis(i, false);
            known = true;
            break;
        }
    auto it = virtualAxes_.find(name);
    if (it != virtualAxes_.end()) return farthestFromZero(v, it->second);
    // Reached after the virtual lookup, so a name that exists just as a virtual axis does not
    // warn. The insert succeeds once per name, which keeps a read made each frame from flooding
    // the log.
    if (!known && warnedAxes_.insert(std::string(name)).second)
        Debug::logWarning("Input axis '" + std::string(name) + "' is not set up");
    return v;
}

// Follows the same lookup as axis() with unsmoothed keys, but stays silent and gives 0 for an
// unknown name.
float InputSystem::axisRaw(std::string_view name) const {
    const auto& defs = axisDefinitions();
    float v = 0;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name) {
            v = hardwareAxis(i, true);
            break;
        }
    auto it = virtualAxes_.find(name);
    return it != virtualAxes_.end() ? farthestFromZero(v, it->second) : v;
}

const InputSystem::VirtualButton* InputSystem::virtualButton(std::string_view name) const {
    auto it = virtualButtons_.find(name);
    return it == virtualButtons_.end() ? nullptr : &it->second;
}

bool InputSystem::button(std::string_view name) const {
    if (const VirtualButton* v = virtualButton(name); v && v->pressed) return true;
    if (const ButtonDefinition* b = findButton(name))
        for (KeyCode k : b->keys)
            if (key(k)) return true;
    return false;
}

bool InputSystem::buttonDown(std::string_view name) const {
    // Virtual buttons change in the middle of a frame and age() does not touch them, so their
    // edges are stamped with the frame number and lapse when the count moves on.
    if (const VirtualButton* v = virtualButton(name); v && v->downFrame == Time::frameCount()) return true;
    if (const ButtonDefinition* b = findButton(name))
        for (KeyCode k : b->keys)
            if (keyDown(k)) return true;
    return false;
}

bool InputSystem::buttonUp(std::string_view name) const {
    if (const VirtualButton* v = virtualButton(name); v && v->upFrame == Time::frameCount()) return true;
    if (const ButtonDefinition* b = findButton(name))
        for (KeyCode k : b->keys)
            if (keyUp(k)) return true;
    return false;
}

void InputSystem::setVirtualAxis(std::string_view name, float value) {
    // An infinity would beat every other source of the axis, so a value that is not finite is
    // stored as 0.
    if (!std::isfinite(value)) value = 0;
    auto it = virtualAxes_.find(name);
    if (it == virtualAxes_.end()) virtualAxes_.emplace(std::string(name), value);
    else it->second = value;
}

void InputSystem::clearVirtualAxis(std::string_view name) {
    if (auto it = virtualAxes_.find(name); it != virtualAxes_.end()) virtualAxes_.erase(it);
}

// Empty when the axis was never set or has been cleared, which differs from an axis held at 0.
std::optional<float> InputSystem::virtualAxis(std::string_view name) const {
    auto it = virtualAxes_.find(name);
    if (it == virtualAxes_.end()) return std::nullopt;
    return it->second;
}

void InputSystem::setVirtualButton(std::string_view name, bool pressed) {
    auto it = virtualButtons_.find(name);
    if (it == virtualButtons_.end()) it = virtualButtons_.emplace(std::string(name), VirtualButton{}).first;
    VirtualButton& b = it->second;
    // Repeating the current state keeps the old stamp, so a control that reports its state each
    // frame still makes one edge per change.
    if (b.pressed == pressed) return;
    b.pressed = pressed;
    (pressed ? b.downFrame : b.upFrame) = Time::frameCount();
}

float InputSystem::controllerAxis(ControllerAxis a) const {
    float v = 0;
    for (const auto& [id, axes] : padAxes_) v = farthestFromZero(v, axes[std::size_t(a)]);
    return v;
}

bool InputSystem::addControllerMappings(const std::string& path) {
    // Before controllers start, the path is just stored and true means accepted; a file that
    // cannot be read then shows up later as a warning.
    if (!controllersStarted_) {
        mappingFiles_.push_back(path);
        return true;
    }
    const int n = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (n < 0) {
        Debug::logWarning("Controller mappings '" + path + "' could not be read: " + SDL_GetError());
        return false;
    }
    return true;
}

void InputSystem::startControllers() {
    // Set before the attempt, so a failed start is not repeated each frame.
    controllersStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::logWarning(std::string("Game controllers are not available: ") + SDL_GetError());
        return;
    }
    for (const std::string& f : mappingFiles_)
        if (SDL_GameControllerAddMappingsFromFile(f.c_str()) < 0)
            Debug::logWarning("Controller mappings '" + f + "' could not be read: " + SDL_GetError());
    mappingFiles_.clear();
    // SDL reports the controllers already plugged in as added devices.
}

void InputSystem::stopControllers() {
    // Controllers are closed before their SDL subsystem is shut down below.
    for (auto& [id, pad] : pads_)
        if (pad) SDL_GameControllerClose(pad);
    pads_.clear();
    // The flag is also set when starting failed, so SDL is asked whether the subsystem is really
    // running.
    if (controllersStarted_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersStarted_ = false;
}

float InputSystem::sdlWindowScale(std::uint32_t windowId) const {
    // Mouse positions come in window points; Screen holds drawable pixels.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return 1;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    // With a window 800 points wide and a Screen 1600 pixels wide the scale is 2. The callers use
    // it for y as well as x.
    return ww > 0 ? float(Screen::width()) / float(ww) : 1.0f;
}

// Translates one SDL event and queues the result; held keys and touches do not change until
// onInput() applies the batch, in the same frame.
void InputSystem::handleSdlEvent(const SDL_Event& e) {
    using K = InputEvent::Kind;
    InputEvent out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            out.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            out.key = keyFromSdl(e.key.keysym.sym);
            if (out.key == KeyCode::None) return;
            queue(out);
            return;
        case SDL_MOUSEMOTION: {
            // SDL can make mouse events out of touches. They are dropped here and below, because
            // fingerDown() already moves the pointer and presses Mouse0.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const float s = sdlWindowScale(e.motion.windowID);
            out.kind = K::MouseMove;
            out.position = {float(e.motion.x) * s, float(e.motion.y) * s};
            queue(out);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const float s = sdlWindowScale(e.button.windowID);
            out.kind = K::MouseMove;
            out.position = {float(e.button.x) * s, float(e.button.y) * s};
            queue(out);
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::KeyDown : K::KeyUp;
            out.key = keyFromMouseButton(e.button.button);
            if (out.key != KeyCode::None) queue(out);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.kind = K::Scroll;
            out.position = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            queue(out);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            out.kind = e.type == SDL_FINGERDOWN ? K::FingerDown : e.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove;
            out.finger = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: 0.5 on a Screen 1080 pixels
            // wide becomes 540.
            out.position = {e.tfinger.x * float(Screen::width()), e.tfinger.y * float(Screen::height())};
            queue(out);
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) return;
            const int id = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
            // SDL counts how often a controller is opened, so closing here gives back the extra
            // open and leaves the stored one usable.
            if (pads_.count(id)) {
                SDL_GameControllerClose(pad);
                return;
            }
            pads_[id] = pad;
            out.kind = K::ControllerAxis;  // registers the controller at rest
            out.controller = id;
            out.axis = ControllerAxis::LeftX;
            out.value = 0;
            queue(out);
            Debug::logDebug(std::string("Controller connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // On removal SDL sends the instance id, the key used in pads_; on connection it sends
            // a device index, which has to be opened first.
            const int id = int(e.cdevice.which);
            if (auto it = pads_.find(id); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            out.kind = K::ControllerGone;
            out.controller = id;
            queue(out);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The range is uneven: -32768 / 32767 falls just below -1 and is clamped.
            const float raw = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            out.kind = K::ControllerAxis;
            out.controller = int(e.caxis.which);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: out.axis = ControllerAxis::LeftX; out.value = raw; break;
                // SDL counts stick y as positive downwards, so the sign is turned to make up
                // positive.
                case SDL_CONTROLLER_AXIS_LEFTY: out.axis = ControllerAxis::LeftY; out.value = -raw; break;
                case SDL_CONTROLLER_AXIS_RIGHTX: out.axis = ControllerAxis::RightX; out.value = raw; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: out.axis = ControllerAxis::RightY; out.value = -raw; break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out.axis = ControllerAxis::LeftTrigger; out.value = std::max(0.0f, raw); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out.axis = ControllerAxis::RightTrigger; out.value = std::max(0.0f, raw); break;
                default: return;
            }
            queue(out);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::KeyDown : K::KeyUp;
            out.key = keyFromControllerButton(e.cbutton.button);
            if (out.key == KeyCode::None) return;
            // Noted per controller during translation, because the key event itself does not carry
            // the controller id that ControllerGone needs.
            if (out.kind == K::KeyDown) padButtons_[int(e.cbutton.which)].insert(out.key);
            else padButtons_[int(e.cbutton.which)].erase(out.key);
            queue(out);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.kind = K::FocusLost;
                queue(out);
            }
            return;
        // An app sent to the background may miss later releases, so this counts as a focus loss.
        case SDL_APP_WILLENTERBACKGROUND:
            out.kind = K::FocusLost;
            queue(out);
            return;
        case SDL_QUIT:
            // The window closes the game itself when it is open.
            if (!WindowEvents::handler() && Application::exists()) Application::quit();
            return;
        default: return;
    }
}

}  // namespace engine
