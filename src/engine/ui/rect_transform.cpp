/*
 * Computes UI rectangles by recursion: frame() climbs to the root canvas, then each level on the
 * way back adds its own anchors, offset, rotation and scale to its parent's mapping. The screen
 * queries take that frame and let the canvas convert between canvas space and window pixels.
 * Nothing is stored between calls, so a changed field shows in the next query, at the price of
 * another climb. The setters only rewrite anchors, anchoredPosition and sizeDelta.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

RectTransform& RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    return *this;
}

RectTransform& RectTransform::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    setOffsetMin({left, top});
    // Right and bottom are negated because offsets grow right and down, while these insets point
    // inward.
    setOffsetMax({-right, -bottom});
    return *this;
}

RectTransform& RectTransform::setSize(Vec2 size) {
    const RectTransform* p = parentRect();
    const Vec2 parentSize = p ? p->size() : Vec2(0, 0);
    // With anchors 0 and 1, a parent 400 wide and a wanted width of 300, sizeDelta.x becomes -100.
    // Set the anchors first: changing them later changes the size.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
    return *this;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1, 1) - pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 d = v - offsetMin();
    sizeDelta -= d;
    // Moves the pivot just enough to keep the bottom-right corner still. With pivot 0.5 and d =
    // 10, the size drops by 10 and the position rises by 5, so offsetMax changes by 5 - 5 = 0.
    anchoredPosition += d * (Vec2(1, 1) - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

RectTransform* RectTransform::parentRect() const {
    if (!hasOwner()) return nullptr;
    // Ancestors without a RectTransform are skipped, so their scale and rotation do not affect the
    // layout.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (RectTransform* r = t->gameObject().get<RectTransform>()) return r;
    return nullptr;
}

RectTransform::Frame RectTransform::frame() const {
    Frame f;
    if (!hasOwner()) return f;
    // The recursion ends here. The root's own anchors, sizeDelta, scale and rotation are ignored;
    // only its pivot shifts the rectangle.
    if (Canvas* c = gameObject().get<Canvas>(); c && c->isRootCanvas()) {
        const Vec2 s = c->size();
        f.valid = true;
        f.canvas = c;
        f.rect = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
        return f;
    }
    const RectTransform* p = parentRect();
    if (!p) return f;
    const Frame pf = p->frame();
    if (!pf.valid) return f;

    const Vec2 psize{pf.rect.width, pf.rect.height};
    const Vec2 size = (anchorMax - anchorMin) * psize + sizeDelta;
    // Measured from the parent's pivot, since pf.rect starts there. A parent 200 wide with pivot
    // 0.5 has x = -100, so an anchor of 0.25 on both sides lands at -100 + 0.25 * 200 = -50.
    const Vec2 anchorPoint = Vec2(pf.rect.x, pf.rect.y) + (anchorMin + (anchorMax - anchorMin) * pivot) * psize;
    const Transform& t = transform();
    const Vec3 scale = t.localScale();
    // A point is scaled first, then rotated, then moved, so both scale and rotation work about the
    // pivot.
    Affine2 toParent = Affine2::translate(anchorPoint + anchoredPosition);
    if (t.localRotation() != Quat(1, 0, 0, 0)) toParent = toParent * Affine2::rotate(t.localEulerAngles().z);
    if (scale.x != 1 || scale.y != 1) toParent = toParent * Affine2::scale({scale.x, scale.y});

    f.valid = true;
    f.canvas = pf.canvas;
    f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    f.localToCanvas = pf.localToCanvas * toParent;
    return f;
}

Vec2 RectTransform::size() const {
    // Equal anchors: the parent's size does not count (layout groups ask this a lot).
    if (anchorMin == anchorMax) return sizeDelta;
    const Frame f = frame();
    if (f.valid) return {f.rect.width, f.rect.height};
    return sizeDelta;
}

bool RectTransform::localToScreen(Vec2 local, Vec2& out) const {
    const Frame f = frame();
    return f.valid && f.canvas->canvasToScreen(f.localToCanvas.apply(local), out);
}

bool RectTransform::screenCorners(std::array<Vec2, 4>& c) const {
    const Frame f = frame();
    if (!f.valid) return false;
    const UiRect& r = f.rect;
    const Vec2 local[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    // On failure some corners may already be written, so callers must check the result before
    // using them.
    for (int i = 0; i < 4; ++i)
        if (!f.canvas->canvasToScreen(f.localToCanvas.apply(local[i]), c[std::size_t(i)])) return false;
    return true;
}

bool RectTransform::screenCenter(Vec2& out) const {
    const Frame f = frame();
    return f.valid && f.canvas->canvasToScreen(
                          f.localToCanvas.apply({f.rect.x + f.rect.width / 2, f.rect.y + f.rect.height / 2}), out);
}

UiRect RectTransform::screenBounds() const {
    std::array<Vec2, 4> c;
    if (!screenCorners(c)) return {};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::screenToLocal(Vec2 screenPoint, Vec2& local) const {
    const Frame f = frame();
    if (!f.valid) return false;
    Vec2 c;
    if (!f.canvas->screenToCanvas(screenPoint, c)) return false;
    const auto inv = f.localToCanvas.inverse();
    if (!inv) return false;
    local = inv->apply(c);
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
    const Frame f = frame();
    if (!f.valid) return false;
    Vec2 c;
    if (!f.canvas->screenToCanvas(screenPoint, c)) return false;
    const auto inv = f.localToCanvas.inverse();
    if (!inv) return false;
    // Testing in local space keeps the hit area exact for rotated or scaled elements, unlike
    // screenBounds().
    const Vec2 p = inv->apply(c);
    const UiRect& r = f.rect;
    // Edges inclusive, so that a tap on a button's border counts.
    return p.x >= r.x && p.y >= r.y && p.x <= r.right() && p.y <= r.bottom() && r.width > 0 && r.height > 0;
}

}  // namespace engine
