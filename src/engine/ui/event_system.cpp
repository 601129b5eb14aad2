/*
 * Takes the frame's touches and works out which UI object each one presses, drags or clicks.
 * onUIEvents feeds every touch to process, then handles the wheel and the keyboard focus, and last
 * drops the pointers that ended. process carries a gesture from frame to frame in the pointers_
 * entry of its finger: Began fixes the press and drag targets, and the following frames act on
 * those. Hit tests all go through raycastAll, and handlers are found by climbing from the front
 * hit to its parents.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/script.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {
namespace {

// Only Script and Selectable have an enabled flag that is looked at here; another component counts
// as active whenever its object is.
bool componentActive(Component* c) {
    if (!c->gameObject().activeInHierarchy()) return false;
    if (auto* s = dynamic_cast<Script*>(c)) return s->enabled();
    if (auto* s = dynamic_cast<Selectable*>(c)) return s->enabled;
    return true;
}

// The first active component implementing I on obj or its parents.
template <class I>
Component* findHandler(GameObject* obj) {
    // An inactive handler does not end the search: past a disabled button the event climbs on to a
    // handler on a parent.
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<I*>(c.get()) && componentActive(c.get())) return c.get();
    return nullptr;
}

// Sends to every active component implementing I on obj.
template <class I, class F>
void send(const Ref<GameObject>& target, F&& call) {
    GameObject* obj = target.get();
    if (!obj) return;
    // Collected before the first call, so a handler that adds components to obj does not disturb
    // the loop over them.
    std::vector<Component*> handlers;
    for (const auto& c : obj->components())
        if (dynamic_cast<I*>(c.get()) && componentActive(c.get())) handlers.push_back(c.get());
    for (Component* c : handlers) guarded({*c, "UI event"}, [&] { call(*dynamic_cast<I*>(c)); });
}

bool isSelfOrBelow(const GameObject* obj, const GameObject* root) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem() : registry_(std::make_shared<CanvasRegistry>()) {}
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::current() { return Application::current().subsystem<EventSystem>(); }

namespace {

// Graphics in drawing order, leaving out those under a group that lets pointers through.
void collectFrom(GameObject& obj, bool blocks, std::vector<Graphic*>& out) {
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
            blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    // blocks is passed by value: what a group sets here reaches the children but not the siblings.
    // When it is false the walk still goes down, because a group below with ignoreParentGroups and
    // blocksRaycasts turns it back on.
    if (blocks)
        for (const auto& c : obj.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled) out.push_back(g);
    for (Transform* child : obj.transform().children()) collectFrom(child->gameObject(), blocks, out);
}

}  // namespace

void EventSystem::collectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
    if (canvas.hasOwner()) collectFrom(canvas.gameObject(), true, out);
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 pos) const {
    std::vector<RaycastResult> hits;
    const std::vector<Canvas*> order = registry_->drawOrder();
    // drawOrder and collectGraphics both list back to front, so walking both in reverse puts the
    // front-most hit first; callers rely on hits.front().
    for (auto ci = order.rbegin(); ci != order.rend(); ++ci) {
        Canvas* canvas = *ci;
        std::vector<Graphic*> graphics;  // a filter may ray cast again: no shared scratch list
        collectGraphics(*canvas, graphics);
        const Camera* cam = canvas->eventCamera();
        for (auto gi = graphics.rbegin(); gi != graphics.rend(); ++gi) {
            Graphic* g = *gi;
            if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->raycast(pos, cam)) continue;
            if (!RectMask2D::insideMasks(g->gameObject(), pos)) continue;  // scrolled out of its viewport
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = canvas;
            r.sortingOrder = canvas->sortingOrder;
            r.screenPosition = pos;
            hits.push_back(std::move(r));
        }
    }
    return hits;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) return !raycastAll(Input::mousePosition()).empty();
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return !raycastAll(t.position).empty();
    return false;
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// A finger held across the change has no entry afterwards, and process ignores it until it is put
// down anew, so a press begun in the old scene cannot click in the new one.
void EventSystem::onSceneChanging(Scene&) {
    pointers_.clear();
    navigator_.clear();
}

void EventSystem::scroll() {
    const Vec2 notches = Input::mouseScrollDelta();
    if (notches == Vec2(0, 0)) return;
    // Only the front hit and its parents are asked; a scroll handler that merely lies behind that
    // graphic gets nothing.
    const std::vector<RaycastResult> hits = raycastAll(Input::mousePosition());
    Component* h = findHandler<IScrollHandler>(hits.empty() ? nullptr : hits.front().gameObject.get());
    if (h) guarded({*h, "UI event"}, [&] { dynamic_cast<IScrollHandler*>(h)->onScroll(notches); });
}

void EventSystem::onUIEvents() {
    auto* input = Application::current().findSubsystem<InputSystem>();
    if (!input) return;
    if (!enabled) {
        pointers_.clear();
        navigator_.clear();
        return;
    }
    const std::vector<Touch> touches = input->touches();
    for (const Touch& t : touches) process(t);
    scroll();
    if (navigationEnabled) navigator_.update(*this);
    // Comes last, so pointer() still finds an ended touch while its handlers and the focus code
    // run.
    std::erase_if(pointers_, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == entry.first && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
    });
}

void EventSystem::process(const Touch& touch) {
    const bool began = touch.phase == TouchPhase::Began;
    auto it = pointers_.find(touch.fingerId);
    if (it == pointers_.end()) {
        if (!began) return;  // held since before a scene change, or while the system was off
        it = pointers_.emplace(touch.fingerId, PointerEventData{}).first;
    }
    PointerEventData& p = it->second;
    p.pointerId = touch.fingerId;
    p.delta = began ? Vec2(0, 0) : touch.position - p.position;
    p.position = touch.position;

    const std::vector<RaycastResult> hits = raycastAll(touch.position);
    GameObject* current = hits.empty() ? nullptr : hits.front().gameObject.get();
    p.pointerEnter = current;

    if (began) {
        p.pressPosition = touch.position;
        p.eligibleForClick = true;
        p.pressedOver = true;
        p.dragging = false;
        p.eventCamera = hits.empty() ? nullptr : hits.front().canvas->eventCamera();
        Component* down = findHandler<IPointerDownHandler>(current);
        Component* press = down ? down : findHandler<IPointerClickHandler>(current);
        p.pointerPress = press ? &press->gameObject() : nullptr;
        // Press and drag targets are searched apart: a touch on a button inside a scroll view can
        // press the button while its drag goes to the view.
        Component* drag = findHandler<IDragHandler>(current);
        p.pointerDrag = drag ? &drag->gameObject() : nullptr;
        if (down) send<IPointerDownHandler>(p.pointerPress, [&](IPointerDownHandler& h) { h.onPointerDown(p); });
        return;
    }

    const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (GameObject* press = p.pointerPress.get()) {
        const bool over = isSelfOrBelow(current, press);
        // Sliding off and back sends exit, then enter, and keeps eligibleForClick, so a release
        // back on the object still clicks. On the last frame neither is sent; onPointerUp ends the
        // press.
        if (over != p.pressedOver && !ending) {
            p.pressedOver = over;
            if (over) send<IPointerEnterHandler>(p.pointerPress, [&](IPointerEnterHandler& h) { h.onPointerEnter(p); });
            else send<IPointerExitHandler>(p.pointerPress, [&](IPointerExitHandler& h) { h.onPointerExit(p); });
        }
    }

    if (!ending && p.pointerDrag.get()) {
        if (!p.dragging) {
            // One handler that declines the threshold is enough to drop it for the whole object.
            bool threshold = true;
            for (const auto& c : p.pointerDrag->components())
                if (auto* d = dynamic_cast<IDragHandler*>(c.get())) threshold = threshold && d->useDragThreshold();
            // Measured from the press and not from the last frame, so slow movement adds up: with
            // dragThreshold 10, a press at (100, 100) starts dragging at (106, 108), exactly 10
            // away.
            const bool moved = threshold ? glm::length(touch.position - p.pressPosition) >= dragThreshold
                                         : p.delta != Vec2(0, 0);
            if (moved) {
                p.dragging = true;
                send<IBeginDragHandler>(p.pointerDrag, [&](IBeginDragHandler& h) { h.onBeginDrag(p); });
                // Dragging something else than what was pressed takes the press away.
                if (p.pointerPress.get() && p.pointerPress.get() != p.pointerDrag.get()) {
                    send<IPointerUpHandler>(p.pointerPress, [&](IPointerUpHandler& h) { h.onPointerUp(p); });
                    // Cleared so that the release frame sends no second onPointerUp.
                    p.pointerPress = nullptr;
                    p.eligibleForClick = false;
                }
            }
        }
        if (p.dragging && p.delta != Vec2(0, 0))
            send<IDragHandler>(p.pointerDrag, [&](IDragHandler& h) { h.onDrag(p); });
    }

    if (!ending) return;
    if (p.pointerPress.get()) {
        send<IPointerUpHandler>(p.pointerPress, [&](IPointerUpHandler& h) { h.onPointerUp(p); });
        // A click needs the release to find the same object that took the press. If a child took
        // onPointerDown and only its parent handles clicks, none is sent; a canceled touch gets
        // onPointerUp but no click.
        Component* click = findHandler<IPointerClickHandler>(current);
        if (touch.phase == TouchPhase::Ended && p.eligibleForClick && click &&
            &click->gameObject() == p.pointerPress.get())
            send<IPointerClickHandler>(p.pointerPress, [&](IPointerClickHandler& h) { h.onPointerClick(p); });
    }
    if (p.dragging) send<IEndDragHandler>(p.pointerDrag, [&](IEndDragHandler& h) { h.onEndDrag(p); });
    p.dragging = false;
}

}  // namespace engine
