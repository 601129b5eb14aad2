/*
 * Forwards the static input calls to the running Application's InputSystem and keeps no input
 * state of its own. Reads go through sys(), and each falls back to false, zero or an empty list
 * when that gives null. Virtual axes and buttons are written straight into the subsystem, so a
 * read later in the same frame sees them. The testing calls take the other path: they build
 * InputEvent values and queue them for the next input phase.
 */
#include "engine/input/input.hpp"

#include <stdexcept>

#include "engine/core/application.hpp"
#include "engine/input/input_system.hpp"

namespace engine {
namespace {

// Every Application gets its input subsystem when it starts, so that the
// input phase polls from the first frame and no read made inside another
// subsystem's hook has to create one while the frame walks the subsystems.
const bool g_hooked = [] {
    Application::addStartupHook([](Application& app) { app.subsystem<InputSystem>(); });
    return true;
}();

// Reads go through this so that nothing is made when no game runs.
InputSystem* sys() {
    if (!Application::exists()) return nullptr;
    if (auto* s = Application::current().findSubsystem<InputSystem>()) return s;
    // Reached when an Application exists but has no input subsystem yet; current() then asks the
    // Application for one.
    return &InputSystem::current();
}

// Unlike sys(), this does not check for a running Application, so a test has to start one before
// it injects anything.
void queue(const InputEvent& e) { InputSystem::current().queue(e); }

// The injected controller's id; real ones are SDL instance ids (>= 0).
constexpr int kTestController = -1;

}  // namespace

bool Input::getKey(KeyCode k) { return sys() && sys()->key(k); }
bool Input::getKeyDown(KeyCode k) { return sys() && sys()->keyDown(k); }
bool Input::getKeyUp(KeyCode k) { return sys() && sys()->keyUp(k); }
bool Input::anyKey() { return sys() && sys()->anyKey(); }
bool Input::anyKeyDown() { return sys() && sys()->anyKeyDown(); }
bool Input::backKeyUp() {
    // A key let go because the window lost focus was not pressed as a back key.
    auto up = [](KeyCode k) { return sys()->keyUp(k) && !sys()->keyLetGo(k); };
    // The null test has to stay first, because the lambda uses sys() unchecked. A release already
    // claimed through useBackKey() reads false here, though getKeyUp() still reports it.
    return sys() && !sys()->backKeyUsed() && (up(KeyCode::Escape) || up(KeyCode::JoystickButton6));
}
void Input::useBackKey() {
    if (sys()) sys()->useBackKey();
}

// The range check runs before the conversion, so a number outside 0 to 6 reads as not pressed and
// never reaches mouseButtonKey().
bool Input::getMouseButton(int b) { return b >= 0 && b < 7 && getKey(mouseButtonKey(b)); }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < 7 && getKeyDown(mouseButtonKey(b)); }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < 7 && getKeyUp(mouseButtonKey(b)); }
Vec2 Input::mousePosition() { return sys() ? sys()->mousePosition() : Vec2(0, 0); }
Vec2 Input::mouseScrollDelta() { return sys() ? sys()->scrollDelta() : Vec2(0, 0); }

int Input::touchCount() { return int(touches().size()); }

Touch Input::getTouch(int index) {
    const auto& t = touches();
    if (index < 0 || index >= int(t.size())) throw std::out_of_range("Input::getTouch: no touch " + std::to_string(index));
    return t[std::size_t(index)];
}

// The shared empty list gives callers a valid reference when no game runs. With a game running,
// the list behind the reference is rebuilt in each input phase, so copy a Touch to keep it longer.
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    return sys() ? sys()->touches() : none;
}

float Input::getAxis(std::string_view name) { return sys() ? sys()->axis(name) : 0.0f; }
float Input::getAxisRaw(std::string_view name) { return sys() ? sys()->axisRaw(name) : 0.0f; }
bool Input::getButton(std::string_view name) { return sys() && sys()->button(name); }
bool Input::getButtonDown(std::string_view name) { return sys() && sys()->buttonDown(name); }
bool Input::getButtonUp(std::string_view name) { return sys() && sys()->buttonUp(name); }

void Input::setVirtualAxis(std::string_view name, float value) {
    if (sys()) sys()->setVirtualAxis(name, value);
}
void Input::clearVirtualAxis(std::string_view name) {
    if (sys()) sys()->clearVirtualAxis(name);
}
void Input::setVirtualButton(std::string_view name, bool pressed) {
    if (sys()) sys()->setVirtualButton(name, pressed);
}

int Input::controllerCount() { return sys() ? sys()->controllerCount() : 0; }
float Input::getControllerAxis(ControllerAxis a) { return sys() ? sys()->controllerAxis(a) : 0.0f; }
bool Input::addControllerMappings(const std::string& path) { return sys() && sys()->addControllerMappings(path); }

using K = InputEvent::Kind;

void Input::testing::pressKey(KeyCode k) { queue({.kind = K::KeyDown, .key = k}); }
void Input::testing::releaseKey(KeyCode k) { queue({.kind = K::KeyUp, .key = k}); }
void Input::testing::setMouse(Vec2 p) { queue({.kind = K::MouseMove, .position = p}); }
void Input::testing::mouseDown(int b) { pressKey(mouseButtonKey(b)); }
void Input::testing::mouseUp(int b) { releaseKey(mouseButtonKey(b)); }
void Input::testing::scroll(float y, float x) { queue({.kind = K::Scroll, .position = {x, y}}); }
void Input::testing::touchBegin(std::int64_t f, Vec2 p) { queue({.kind = K::FingerDown, .position = p, .finger = f}); }
void Input::testing::touchMove(std::int64_t f, Vec2 p) { queue({.kind = K::FingerMove, .position = p, .finger = f}); }
void Input::testing::touchEnd(std::int64_t f) { queue({.kind = K::FingerUp, .finger = f}); }
void Input::testing::touchCancel(std::int64_t f) { queue({.kind = K::FingerCancel, .finger = f}); }
void Input::testing::setControllerAxis(ControllerAxis a, float v) {
    queue({.kind = K::ControllerAxis, .controller = kTestController, .axis = a, .value = v});
}
void Input::testing::controllerButton(int b, bool down) {
    // Counts up from JoystickButton0, so b = 3 gives the code three above it. b is not range
    // checked here.
    const KeyCode k = KeyCode(int(KeyCode::JoystickButton0) + b);
    down ? pressKey(k) : releaseKey(k);
}
void Input::testing::loseFocus() { queue({.kind = K::FocusLost}); }

}  // namespace engine
