/*
 * Turns pointer and directional input into a value and the value into anchor positions. A press or
 * drag becomes a 0..1 fraction of the track, while a directional move becomes a signed step. Both
 * end in set(), which limits the value, stores it, moves the fill and handle and then tells the
 * listeners. The range may run backwards (minValue above maxValue), and the code handles that
 * apart from the on-screen direction.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards range works as it is: min 10, max 0, value
    // 4 gives -6 / -10 = 0.6.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::set(float v, bool notify) {
    // NaN would pass through the clamp and differ from every stored value, so it is refused before
    // it can reach the anchors.
    if (!std::isfinite(v)) return false;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value stops here, so a listener that sets the same value again does not start a
    // loop.
    if (v == value_) return false;
    value_ = v;
    // The anchors move before the listeners run, so a listener sees visuals that match the new
    // value.
    updateVisuals();
    if (notify) onValueChanged.invokeFor({*this, "onValueChanged"}, value_);
    return true;
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const int axis = vertical() ? 1 : 0;
    // Along the axis in UI space 0 is left or top; right-to-left and
    // bottom-to-top sliders start at the far edge.
    const bool startsAtFar = reversed();
    const float along = startsAtFar ? 1 - n : n;
    if (RectTransform* f = fillRect.get()) {
        Vec2 mn = f->anchorMin, mx = f->anchorMax;
        // At a fraction of 0.25 a normal slider fills 0 to 0.25; a reversed one has along = 0.75
        // and fills 0.75 to 1.
        mn[axis] = startsAtFar ? along : 0;
        mx[axis] = startsAtFar ? 1 : along;
        mn[1 - axis] = 0;
        mx[1 - axis] = 1;
        f->setAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        mn[axis] = mx[axis] = along;
        mn[1 - axis] = 0;
        mx[1 - axis] = 1;
        h->setAnchors(mn, mx);
    }
}

void Slider::valueFromPointer(const PointerEventData& e) {
    // The area the fill or handle moves in: their parent, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) area = gameObject().get<RectTransform>();
    if (!area) return;
    Vec2 local;
    if (!area->screenToLocal(e.position, local)) return;
    const UiRect r = area->rect();
    const int axis = vertical() ? 1 : 0;
    const float start = axis ? r.y : r.x, len = axis ? r.height : r.width;
    if (len <= 0) return;
    float t = std::clamp((local[axis] - start) / len, 0.0f, 1.0f);
    // The fraction was measured from the left or top, so it is flipped here just as updateVisuals
    // flips it when drawing.
    if (reversed()) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) valueFromPointer(e);
}

bool Slider::onMove(MoveDirection d) {
    const bool horizontal = d == MoveDirection::Left || d == MoveDirection::Right;
    if (horizontal == vertical() || !isInteractable()) return false;
    // Towards the right or the bottom of the screen.
    const bool towardsFar = d == MoveDirection::Right || d == MoveDirection::Down;
    // Values grow towards the far edge, except for right-to-left and bottom-to-top.
    const bool up = towardsFar != reversed();
    const float step = wholeNumbers ? 1.0f : std::abs(maxValue - minValue) * 0.1f;
    // The sign flips when the range runs backwards: with min 10, max 0 and a move towards the high
    // end, the value falls, yet the fraction grows.
    setValue(value_ + ((maxValue >= minValue) == up ? step : -step));
    return true;
}

void Slider::onDrag(PointerEventData& e) {
    if (isInteractable()) valueFromPointer(e);
}

}  // namespace engine
