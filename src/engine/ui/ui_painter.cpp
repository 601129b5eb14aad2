/*
 * Registers a callback with the renderer and, when it runs, paints the event system's canvases in
 * draw order into the batch. Each canvas is walked depth first, with alpha and clipping carried
 * down the tree, and its focus frame follows once the tree is done. The returned counts add up the
 * graphics whose paint was called, without the focus frame.
 */
#include "engine/ui/ui_painter.hpp"

#include "engine/core/application.hpp"
#include "engine/render/renderer.hpp"
#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

UiPainter::UiPainter() {
    // Made here, not while the renderer walks its painters.
    FontLibrary::current();
    painterId_ = Renderer::current().addUiPainter([this](UiBatch& batch) { paint(batch); });
    hooked_ = true;
}

UiPainter::~UiPainter() {
    // The application or its renderer may be gone before the painter; then there is nothing left
    // to unhook.
    if (!hooked_ || !Application::exists()) return;
    if (auto* r = Application::current().findSubsystem<Renderer>()) r->removeUiPainter(painterId_);
}

UiPainter& UiPainter::current() { return Application::current().subsystem<UiPainter>(); }

int UiPainter::paint(UiBatch& batch) {
    if (!Application::exists()) return 0;
    auto* es = Application::current().findSubsystem<EventSystem>();
    if (!es) return 0;
    FontLibrary& fonts = FontLibrary::current();
    // trim comes before any canvas is painted and flushPages once after the last, so both stay
    // outside the loop.
    fonts.trim();
    int n = 0;
    for (Canvas* c : es->canvasRegistry().drawOrder()) n += paintCanvas(*c, batch);
    fonts.flushPages();
    return n;
}

namespace {

// An object before its children, siblings in order; CanvasGroups multiply
// their alpha into the subtree, which is skipped whole at alpha 0.
int paintTree(GameObject& obj, float alpha, UiBatch& batch) {
    if (!obj.activeInHierarchy()) return 0;
    // Groups of 0.5 inside 0.5 give 0.25; with ignoreParentGroups the inner one restarts at 0.5.
    // Nothing below a group at 0 is reached, not even a group that ignores its parents.
    for (const auto& c : obj.components())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()))
            alpha = (g->ignoreParentGroups ? 1.0f : alpha) * std::clamp(g->alpha, 0.0f, 1.0f);
    if (alpha <= 0) return 0;
    const auto* mask = obj.get<RectMask2D>();
    const bool clip = mask && mask->enabled;
    // The clip covers the object's own graphics and its children. There must be no return between
    // here and popClip, or the clip would stay on for later objects.
    if (clip) batch.pushClip(mask->clipRect());
    int n = 0;
    // A separate pass before painting, so that a graphic listed ahead of its Selectable is still
    // painted with the refreshed look.
    for (const auto& c : obj.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get())) s->refreshLook();
    for (const auto& c : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled) continue;
        const RectTransform* rt = g->rectTransform();
        PaintContext ctx;
        // Skips only this graphic; the children are still walked.
        if (!rt || !makePaintContext(*rt, ctx)) continue;
        ctx.alpha = alpha;
        guarded({*g, "paint"}, [&] { g->paint(batch, ctx); });
        ++n;
    }
    for (Transform* child : obj.transform().children()) n += paintTree(child->gameObject(), alpha, batch);
    if (clip) batch.popClip();
    return n;
}

// A frame around the focused selectable, over the rest of its canvas.
void paintFocus(const Canvas& canvas, UiBatch& batch) {
    if (!Application::exists()) return;
    const auto* es = Application::current().findSubsystem<EventSystem>();
    GameObject* focus = es && es->focusHighlightVisible() ? es->currentSelectedGameObject() : nullptr;
    const auto* rt = focus && focus->activeInHierarchy() ? focus->get<RectTransform>() : nullptr;
    // Only the canvas that holds the focused object draws the frame, and not while its groups hide
    // it.
    if (!rt || rt->canvas() != &canvas || CanvasGroup::alphaAt(*focus) <= 0) return;
    const UiRect b = rt->screenBounds();
    const float w = es->focusOutlineWidth * canvas.scaleFactor();
    if (b.width <= 0 || w <= 0) return;
    // The frame lies outside the bounds: with w = 3, a box at (100, 50) of 80 x 40 gets a frame at
    // (97, 47) of 86 x 46.
    batch.drawFrame({b.x - w, b.y - w, b.width + 2 * w, b.height + 2 * w}, w, es->focusOutlineColor);
}

}  // namespace

int UiPainter::paintCanvas(const Canvas& canvas, UiBatch& batch) {
    if (!canvas.hasOwner()) return 0;
    const int n = paintTree(canvas.gameObject(), 1, batch);
    paintFocus(canvas, batch);
    return n;
}

}  // namespace engine
