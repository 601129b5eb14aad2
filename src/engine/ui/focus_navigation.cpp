/*
 * Moves a keyboard and controller focus over the selectables and presses the focused one. Each
 * frame update first hides the highlight if a touch or the mouse was used, then turns keys and
 * stick into at most one step for move, and after that handles submit and the back key. The
 * focused object may be covered or disabled between frames, so move and submit check it again with
 * isReachable before using it. That check ray casts through the EventSystem, so the focus obeys
 * the same covering rules as the pointers.
 */
#include "engine/ui/focus_navigation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {
namespace {

bool isSelfOrBelow(const GameObject* obj, const GameObject* root) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// Takes disabled selectables too; callers narrow the list with isReachable.
void collectSelectables(GameObject& obj, std::vector<Selectable*>& out) {
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get())) out.push_back(s);
    for (Transform* child : obj.transform().children()) collectSelectables(child->gameObject(), out);
}

// Selectables in drawing order (back to front): of the canvases that allow
// navigation, or of all of them.
std::vector<Selectable*> allSelectables(const EventSystem& events, bool navigableCanvasesOnly = true) {
    std::vector<Selectable*> out;
    for (Canvas* c : events.canvasRegistry().drawOrder())
        if (c->hasOwner() && (c->navigation || !navigableCanvasesOnly)) collectSelectables(c->gameObject(), out);
    return out;
}

bool onNavigableCanvas(const Selectable& s) {
    const auto* rt = s.gameObject().get<RectTransform>();
    const Canvas* c = rt ? rt->canvas() : nullptr;
    return c && c->navigation;
}

Vec2 centreOf(const Selectable& s) {
    Vec2 c{0, 0};
    if (const auto* rt = s.gameObject().get<RectTransform>()) rt->screenCenter(c);
    return c;
}

bool anyKeyDown(std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::getKeyDown(k); });
}
bool anyKeyHeld(std::initializer_list<KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::getKey(k); });
}

struct DirectionKeys {
    MoveDirection direction;
    KeyCode arrow, dpad;
};
// The order decides when several are down at once: Left wins over Up, then Right, then Down.
constexpr DirectionKeys kDirections[] = {
    {MoveDirection::Left, KeyCode::LeftArrow, KeyCode::JoystickButton13},
    {MoveDirection::Up, KeyCode::UpArrow, KeyCode::JoystickButton11},
    {MoveDirection::Right, KeyCode::RightArrow, KeyCode::JoystickButton14},
    {MoveDirection::Down, KeyCode::DownArrow, KeyCode::JoystickButton12},
};

Vec2 unit(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Up: return {0, -1};  // screen space, y down
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Down: return {0, 1};
    }
    return {0, 0};
}

std::optional<MoveDirection> stickDirection() {
    const float x = Input::getControllerAxis(ControllerAxis::LeftX);
    const float y = Input::getControllerAxis(ControllerAxis::LeftY);  // up positive
    constexpr float kDead = 0.5f;
    if (std::max(std::abs(x), std::abs(y)) < kDead) return std::nullopt;
    // The longer axis wins and a tie goes sideways: (0.6, -0.7) gives Down, since the stick's y
    // points up.
    if (std::abs(x) >= std::abs(y)) return x < 0 ? MoveDirection::Left : MoveDirection::Right;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

template <class I, class F>
bool sendTo(GameObject& obj, F&& call) {
    bool any = false;
    std::vector<Component*> handlers;
    for (const auto& c : obj.components())
        if (dynamic_cast<I*>(c.get())) handlers.push_back(c.get());
    // call stands before any in the ||, so every handler is called even after one returned true.
    for (Component* c : handlers) guarded({*c, "UI event"}, [&] { any = call(*dynamic_cast<I*>(c)) || any; });
    return any;
}

}  // namespace

bool isReachable(const EventSystem& events, const Selectable& s) {
    if (!s.navigable || !s.isInteractable()) return false;
    const auto* rt = s.gameObject().get<RectTransform>();
    if (!rt) return false;
    const UiRect b = rt->screenBounds();
    if (b.width <= 0 || b.height <= 0) return false;
    const UiRect screen{0, 0, float(Screen::width()), float(Screen::height())};
    // The centre, then four inner points: a badge over a corner does not hide it.
    const Vec2 points[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    // One visible point is enough. For a 100 x 40 rectangle at (200, 300) the centre is (250, 320)
    // and the next point (225, 310). Points outside the window are skipped, and the front hit must
    // be the selectable's object or something below it, such as its label.
    for (const Vec2& f : points) {
        const Vec2 p{b.x + b.width * f.x, b.y + b.height * f.y};
        if (!screen.contains(p)) continue;
        const std::vector<RaycastResult> hits = events.raycastAll(p);
        if (!hits.empty() && isSelfOrBelow(hits.front().gameObject.get(), &s.gameObject())) return true;
    }
    // Scrolled out of its view: reachable while the view itself is (the view
    // then scrolls to show it).
    const auto* view = s.gameObject().getInParent<ScrollRect>();
    const RectTransform* port = view ? view->viewRect() : nullptr;
    const RectTransform* content = view ? view->content.get() : nullptr;
    if (!port || !content || !isSelfOrBelow(&s.gameObject(), &content->gameObject())) return false;
    const UiRect v = port->screenBounds();
    Vec2 c;
    if (!rt->screenCenter(c) || v.contains(c)) return false;  // in view but covered
    // One ray at the middle of the viewport stands for the whole view: a panel covering that point
    // makes all scrolled-out entries unreachable.
    const std::vector<RaycastResult> hits = events.raycastAll({v.x + v.width / 2, v.y + v.height / 2});
    return !hits.empty() && isSelfOrBelow(hits.front().gameObject.get(), &view->gameObject());
}

void FocusNavigator::clear() {
    selected_ = nullptr;
    held_.reset();
    heldFor_ = 0;
}

bool FocusNavigator::pointerUsed() {
    bool used = false;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) used = true;
    const Vec2 mouse = Input::mousePosition();
    // lastMouse_ is empty on the first call, so the mouse's starting position does not count as
    // movement.
    if (lastMouse_ && *lastMouse_ != mouse) used = true;
    lastMouse_ = mouse;
    return used;
}

std::optional<MoveDirection> FocusNavigator::pressedDirection() const {
    for (const DirectionKeys& k : kDirections)
        if (anyKeyDown({k.arrow, k.dpad})) return k.direction;
    return std::nullopt;
}

std::optional<MoveDirection> FocusNavigator::heldDirection() const {
    for (const DirectionKeys& k : kDirections)
        if (anyKeyHeld({k.arrow, k.dpad})) return k.direction;
    // The stick counts only when no arrow or d-pad button is held. It has no pressed-this-frame
    // event, so update takes its step from the change of held_.
    return stickDirection();
}

void FocusNavigator::update(EventSystem& events) {
    if (pointerUsed()) visible_ = false;

    // A direction: pressed this frame (also a tap within one frame), newly
    // held (the stick), or held long enough to repeat.
    std::optional<MoveDirection> step = pressedDirection();
    const std::optional<MoveDirection> held = heldDirection();
    if (held != held_) {
        held_ = held;
        heldFor_ = 0;
        if (held && !step) step = held;
    } else if (held) {
        heldFor_ += Time::unscaledDeltaTime();
        if (heldFor_ >= kRepeatDelay) {
            // Taking off the period instead of resetting makes later repeats quicker: the first
            // comes at 0.4 s and leaves 0.28, so the next is due 0.12 s later. Any overshoot
            // carries over.
            heldFor_ -= kRepeatPeriod;
            step = held;
        }
    }
    if (step) move(events, *step);

    // Runs after move, so a direction and Enter in one frame press the newly focused object.
    if (anyKeyDown({KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space, KeyCode::JoystickButton0})) submit(events);
    if (Input::backKeyUp() || Input::getKeyUp(KeyCode::JoystickButton1)) pressBackButton(events);
}

// A direction has one of four outcomes, tried in order: pick a default when the current focus
// cannot be used, show a hidden highlight without moving, let the focused object's IMoveHandler
// take it, or step to the cheapest selectable. A single press therefore does at most one of these.
void FocusNavigator::move(EventSystem& events, MoveDirection d) {
    auto* current = selected_.get() ? selected_->get<Selectable>() : nullptr;
    const bool valid = current && onNavigableCanvas(*current) && isReachable(events, *current);
    if (!valid) {
        // The first press picks a default: the scene's choice, else the first one drawn.
        selected_ = nullptr;
        auto* first = events.firstSelected.get() ? events.firstSelected->get<Selectable>() : nullptr;
        if (first && onNavigableCanvas(*first) && isReachable(events, *first)) {
            selected_ = &first->gameObject();
        } else {
            for (Selectable* s : allSelectables(events))
                if (isReachable(events, *s)) {
                    selected_ = &s->gameObject();
                    break;
                }
        }
        // Nothing reachable leaves no focus and no highlight, and the next direction searches
        // again.
        visible_ = selected_.get() != nullptr;
        return;
    }
    if (!visible_) {  // back from the mouse: show where the focus is first
        visible_ = true;
        return;
    }
    // A handler that returns true has used the direction itself, and the focus stays.
    if (sendTo<IMoveHandler>(*selected_, [&](IMoveHandler& h) { return h.onMove(d); })) return;

    const Vec2 from = centreOf(*current), dir = unit(d);
    Selectable* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (Selectable* s : allSelectables(events)) {
        if (s == current || &s->gameObject() == &current->gameObject() || !isReachable(events, *s)) continue;
        const Vec2 v = centreOf(*s) - from;
        const float along = glm::dot(v, dir);
        if (along <= 1) continue;  // not in that direction
        // dir has length 1, so this is the sideways distance. Going Right, a target 100 ahead
        // costs 100, while one 60 ahead and 40 aside costs 60 + 80 = 140 and loses although it is
        // nearer.
        const float across = std::abs(v.x * dir.y - v.y * dir.x);
        // Straight ahead wins over nearer but off to the side.
        const float cost = along + 2 * across;
        if (cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    // With nothing that way the focus stays; it does not wrap round.
    if (best) selected_ = &best->gameObject();
}

void FocusNavigator::submit(EventSystem& events) {
    GameObject* obj = selected_.get();
    auto* s = obj ? obj->get<Selectable>() : nullptr;
    // Covered by a panel since, or set from code on a canvas without navigation: nothing is pressed.
    if (!s || !onNavigableCanvas(*s) || !isReachable(events, *s)) return;
    visible_ = true;
    sendTo<ISubmitHandler>(*obj, [](ISubmitHandler& h) {
        h.onSubmit();
        return true;
    });
}

void FocusNavigator::pressBackButton(EventSystem& events) {
    // allSelectables runs back to front and the loop has no break, so the last match, the
    // front-most button, is left here.
    Button* front = nullptr;
    // Marked buttons count on every canvas: an advert's close button too.
    for (Selectable* s : allSelectables(events, false))
        if (auto* b = dynamic_cast<Button*>(s); b && b->pressedByBackKey && isReachable(events, *b)) front = b;
    // Leaving before useBackKey lets the scene's own handling have the key when no button takes
    // it.
    if (!front) return;
    Input::useBackKey();  // one release, one back: the scene's own back-key handling stays out
    front->onSubmit();
}

}  // namespace engine
