#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {
namespace {

UiRect scaled(const UiRect& r, float k) { return {r.x / k, r.y / k, r.width / k, r.height / k}; }

// The offset that brings [lo, lo + size] inside [vlo, vlo + vsize]; content
// shorter than the view sits at the view's start.
float clampAxis(float lo, float size, float vlo, float vsize) {
    if (size <= vsize) return vlo - lo;
    const float minLo = vlo + vsize - size;  // scrolled to the end
    return std::clamp(lo, minLo, vlo) - lo;
}

bool isBelow(const GameObject& obj, const GameObject& root) {
    for (const Transform* t = obj.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return hasOwner() ? gameObject().get<RectTransform>() : nullptr;
}

bool ScrollRect::bounds(UiRect& c, UiRect& v, float& scale) const {
    const RectTransform* ct = content.get();
    const RectTransform* vt = viewRect();
    if (!ct || !vt) return false;
    const Canvas* canvas = vt->canvas();
    scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (!(scale > 0)) return false;
    c = scaled(ct->screenBounds(), scale);
    v = scaled(vt->screenBounds(), scale);
    return v.width > 0 && v.height > 0;
}

Vec2 ScrollRect::clampOffset() const {
    UiRect c, v;
    float k = 1;
    if (!bounds(c, v, k)) return {0, 0};
    return {horizontal ? clampAxis(c.x, c.width, v.x, v.width) : 0.0f,
            vertical ? clampAxis(c.y, c.height, v.y, v.height) : 0.0f};
}

void ScrollRect::moveBy(Vec2 delta) {
    RectTransform* ct = content.get();
    if (!ct) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    ct->anchoredPosition += delta;
    const Vec2 fix = clampOffset();
    ct->anchoredPosition += fix;
    // Hitting an end stops the glide on that axis.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
}

Vec2 ScrollRect::normalizedPosition() const {
    UiRect c, v;
    float k = 1;
    if (!bounds(c, v, k)) return {0, 0};
    auto axis = [](float lo, float size, float vlo, float vsize) {
        return size > vsize ? std::clamp((vlo - lo) / (size - vsize), 0.0f, 1.0f) : 0.0f;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    UiRect c, v;
    float k = 1;
    if (!bounds(c, v, k)) return;
    p = glm::clamp(p, Vec2(0, 0), Vec2(1, 1));
    const Vec2 wantLo{v.x - p.x * std::max(0.0f, c.width - v.width), v.y - p.y * std::max(0.0f, c.height - v.height)};
    moveBy(wantLo - Vec2(c.x, c.y));
}

void ScrollRect::scrollIntoView(const RectTransform& item) {
    UiRect c, v;
    float k = 1;
    if (!bounds(c, v, k)) return;
    const UiRect r = scaled(item.screenBounds(), k);
    auto axis = [](float lo, float size, float vlo, float vsize) {
        if (lo < vlo) return vlo - lo;                                // above or left of the view
        if (lo + size > vlo + vsize) return std::max(vlo + vsize - (lo + size), vlo - lo);  // below, but keep its start
        return 0.0f;
    };
    moveBy({axis(r.x, r.width, v.x, v.width), axis(r.y, r.height, v.y, v.height)});
}

void ScrollRect::onBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
    sinceMove_ = 0;
}

void ScrollRect::onDrag(PointerEventData& e) {
    UiRect c, v;
    float k = 1;
    if (!bounds(c, v, k)) return;
    const Vec2 delta = e.delta / k;
    moveBy(delta);
    sinceMove_ = 0;
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0) velocity_ = glm::mix(velocity_, delta / dt, 0.5f);  // smoothed: one jerky frame does not fling
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
    // A finger that rested before it let go does not fling the list.
    if (!inertia || sinceMove_ > kRestSeconds) velocity_ = {0, 0};
}

void ScrollRect::onScroll(Vec2 notches) {
    // Turning the wheel away from the user shows what is above (or, in a
    // horizontal-only view, to the left): the content moves down (right).
    Vec2 move{-notches.x * scrollSensitivity, notches.y * scrollSensitivity};
    if (!vertical && horizontal && notches.x == 0) move.x = notches.y * scrollSensitivity;
    stopMovement();
    moveBy(move);
}

void ScrollRect::followFocus() {
    if (!Application::exists()) return;
    const auto* es = Application::current().findSubsystem<EventSystem>();
    const GameObject* focus = es && es->focusHighlightVisible() ? es->currentSelectedGameObject() : nullptr;
    const RectTransform* ct = content.get();
    if (!focus || !ct || !isBelow(*focus, ct->gameObject())) return;
    if (const auto* rt = focus->get<RectTransform>()) scrollIntoView(*rt);
}

void ScrollRect::lateUpdate() {
    if (dragging_) sinceMove_ += Time::unscaledDeltaTime();
    if (!dragging_ && inertia && glm::length(velocity_) > 1) {
        const float dt = Time::unscaledDeltaTime();
        moveBy(velocity_ * dt);
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    } else if (!dragging_) {
        velocity_ = {0, 0};
    }
    followFocus();
    // Content that changed size since (a row added or hidden) is put back inside.
    if (RectTransform* ct = content.get()) ct->anchoredPosition += clampOffset();
    const Vec2 now = normalizedPosition();
    if (lastReported_ && now != *lastReported_) onValueChanged.invokeFor({*this, "onValueChanged"}, now);
    lastReported_ = now;
}

}  // namespace engine
