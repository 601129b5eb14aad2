#include "engine/ui/ui_painter.hpp"

#include "engine/core/application.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

UiPainter::UiPainter() {
    // Made here, not while the renderer walks its painters.
    FontLibrary::current();
    painterId_ = Renderer::current().addUiPainter([this](UiBatch& batch) { paint(batch); });
    hooked_ = true;
}

UiPainter::~UiPainter() {
    if (!hooked_ || !Application::exists()) return;
    if (auto* r = Application::current().findSubsystem<Renderer>()) r->removeUiPainter(painterId_);
}

UiPainter& UiPainter::current() { return Application::current().subsystem<UiPainter>(); }

int UiPainter::paint(UiBatch& batch) {
    if (!Application::exists()) return 0;
    auto* es = Application::current().findSubsystem<EventSystem>();
    if (!es) return 0;
    FontLibrary& fonts = FontLibrary::current();
    fonts.trim();
    int n = 0;
    for (Canvas* c : es->canvasRegistry().drawOrder()) n += paintCanvas(*c, batch);
    fonts.flushPages();
    return n;
}

int UiPainter::paintCanvas(const Canvas& canvas, UiBatch& batch) {
    int n = 0;
    walkCanvas(canvas, [&](GameObject& obj) {
        for (const auto& c : obj.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get())) s->refreshLook();
        for (const auto& c : obj.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled) continue;
            const RectTransform* rt = g->rectTransform();
            PaintContext ctx;
            if (!rt || !makePaintContext(*rt, ctx)) continue;
            guarded({*g, "paint"}, [&] { g->paint(batch, ctx); });
            ++n;
        }
    });
    return n;
}

}  // namespace engine
