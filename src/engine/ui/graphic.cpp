/*
 * Maps a graphic's local points to window pixels and decides whether a pointer hits it.
 * makePaintContext() captures the layout frame and its scale, and the context's toScreen() and
 * quad() then serve the paint code. Hit tests take a separate path through the rect transform and
 * the object's filters.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/raycast_filter.hpp"

namespace engine {

bool PaintContext::toScreen(Vec2 local, Vec2& screen) const {
    return frame.valid && frame.canvas->canvasToScreen(frame.localToCanvas.apply(local), screen);
}

// Corners run top-left, top-right, bottom-right, bottom-left. On false, some of them may already
// be written.
bool PaintContext::quad(const UiRect& r, std::array<Vec2, 4>& c) const {
    return toScreen({r.x, r.y}, c[0]) && toScreen({r.right(), r.y}, c[1]) && toScreen({r.right(), r.bottom()}, c[2]) &&
           toScreen({r.x, r.bottom()}, c[3]);
}

bool makePaintContext(const RectTransform& rect, PaintContext& out) {
    out.frame = rect.frame();
    if (!out.frame.valid) return false;
    Vec2 a, b;
    // The length of one local unit on screen is the scale, measured at the pivot; if either point
    // cannot be projected it stays 1 and the context still counts as valid. Alpha is left for the
    // caller.
    if (!out.toScreen({0, 0}, a) || !out.toScreen({1, 0}, b)) {
        out.pixelsPerUnit = 1;
    } else {
        out.pixelsPerUnit = glm::length(b - a);
    }
    out.axisAligned = out.frame.canvas->renderMode != RenderMode::WorldSpace && out.frame.localToCanvas.axisAligned();
    return true;
}

RectTransform* Graphic::rectTransform() const { return hasOwner() ? gameObject().get<RectTransform>() : nullptr; }

bool Graphic::isActiveAndEnabled() const { return hasOwner() && enabled && gameObject().activeInHierarchy(); }

UiRect Graphic::pixelAdjustedRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : UiRect{};
}

// Does not look at raycastTarget or enabled; that is up to the caller.
bool Graphic::raycast(Vec2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->containsScreenPoint(screenPoint)) return false;
    for (const auto& c : gameObject().components()) {
        auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
        if (!filter) continue;
        if (auto* s = dynamic_cast<Script*>(c.get()); s && !s->enabled()) continue;
        // Starts as true so that a filter that throws does not block the hit.
        bool valid = true;
        guarded({*c, "isRaycastLocationValid"},
                [&] { valid = filter->isRaycastLocationValid(screenPoint, eventCamera); });
        if (!valid) return false;
    }
    return true;
}

}  // namespace engine
