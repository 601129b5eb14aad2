/*
 * Keeps the list of canvases to draw and converts points between screen pixels and canvas units. A
 * canvas joins the registry when its owner is activated and leaves on deactivation or destruction;
 * drawOrder() filters and sorts the list at each call. For screen-space canvases screenArea()
 * feeds scaleFactor(), both feed size(), and size() feeds pivotOffset(). World-space canvases
 * convert through a camera and the owner's transform instead.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/services.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/canvas_registry.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_painter.hpp"

namespace engine {
namespace {

// Lower ranks come first in drawOrder(), so overlays end up after all other canvases.
int modeRank(RenderMode m) {
    switch (m) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

}  // namespace

std::uint64_t CanvasRegistry::add(Canvas& c) {
    canvases_.push_back(&c);
    // The number settles ties in drawOrder(). A canvas that is deactivated and activated again
    // gets a new one, so it moves behind its equals.
    return ++next_;
}

void CanvasRegistry::remove(Canvas& c) { std::erase(canvases_, &c); }

std::vector<Canvas*> CanvasRegistry::drawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (modeRank(a->renderMode) != modeRank(b->renderMode)) return modeRank(a->renderMode) < modeRank(b->renderMode);
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->arrival() < b->arrival();
    });
    return out;
}

// listed_, arrival_ and registry_ are left out, so a copy does not pass for registered; it joins
// when its own owner is activated.
Canvas::Canvas(const Canvas& o)
    : Component(o),
      renderMode(o.renderMode),
      worldCamera(o.worldCamera),
      sortingOrder(o.sortingOrder),
      enabled(o.enabled),
      navigation(o.navigation),
      scaleMode(o.scaleMode),
      referenceResolution(o.referenceResolution),
      matchWidthOrHeight(o.matchWidthOrHeight),
      constantScaleFactor(o.constantScaleFactor) {}

Canvas::~Canvas() { leave(); }

void Canvas::onRegistered() {
    // The UI's subsystems come with the first canvas. Registration happens at
    // a flush point, so none is made while the frame walks its subsystems.
    if (!Application::exists()) return;
    InputSystem::current();
    UiPainter::current();
    EventSystem::current();
}

void Canvas::onOwnerActivated() {
    if (listed_ || !Application::exists()) return;
    EventSystem& es = EventSystem::current();
    arrival_ = es.canvasRegistry().add(*this);
    registry_ = es.canvasRegistryHandle();
    listed_ = true;
}

void Canvas::onOwnerDeactivated() { leave(); }
void Canvas::onOwnerDestroyed() { leave(); }

// Several paths may call this for the same canvas, and listed_ lets only the first one act. The
// registry may be gone by then, in which case lock() gives null and only the local state is reset.
void Canvas::leave() {
    if (!listed_) return;
    if (auto r = registry_.lock()) r->remove(*this);
    registry_.reset();
    listed_ = false;
}

// The walk starts at the parent, so a canvas does not find itself. An ancestor's enabled flag is
// not looked at: a disabled canvas above still makes this one nested.
bool Canvas::isRootCanvas() const {
    if (!hasOwner()) return false;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().get<Canvas>()) return false;
    return true;
}

bool Canvas::isActiveAndEnabled() const { return hasOwner() && enabled && gameObject().activeInHierarchy(); }

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    const UiRect area = screenArea();
    // Sizes of zero or less have no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || area.width <= 0 || area.height <= 0) return 1;
    const float lw = std::log2(area.width / referenceResolution.x);
    const float lh = std::log2(area.height / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends the two ratios as powers of two, so a doubled width and a halved height cancel out at
    // 0.5. For a 1920x1080 area and a 960x1080 reference, lw is 1 and lh is 0: a match of 0 gives
    // 2, 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

UiRect Canvas::screenArea() const {
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (const Camera* cam = worldCamera.get()) {
            const Camera::PixelRect r = cam->pixelRect();
            return {float(r.x), float(r.y), float(r.width), float(r.height)};
        }
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        const RectTransform* rt = hasOwner() ? gameObject().get<RectTransform>() : nullptr;
        return rt ? rt->sizeDelta : Vec2(100, 100);
    }
    const UiRect a = screenArea();
    const float s = scaleFactor();
    return {a.width / s, a.height / s};
}

// Canvas points are measured from the pivot, and this is its distance from the area's origin in
// canvas units. A 1920x1080 area at scale 1.5 is 1280x720 units, so a pivot of (0.5, 0.5) gives
// (640, 360) and point (0, 0) lands mid-screen.
Vec2 Canvas::pivotOffset() const {
    const RectTransform* rt = hasOwner() ? gameObject().get<RectTransform>() : nullptr;
    const Vec2 pivot = rt ? rt->pivot : Vec2(0, 0);
    return pivot * size();
}

const Camera* Canvas::viewCamera() const {
    if (const Camera* c = worldCamera.get()) return c;
    return Application::exists() ? Camera::main() : nullptr;
}

const Camera* Canvas::eventCamera() const {
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return worldCamera.get();
        case RenderMode::WorldSpace: return viewCamera();
    }
    return nullptr;
}

bool Canvas::canvasToScreen(Vec2 p, Vec2& out) const {
    if (renderMode != RenderMode::WorldSpace) {
        const UiRect a = screenArea();
        out = Vec2(a.x, a.y) + (p + pivotOffset()) * scaleFactor();
        return true;
    }
    const Camera* cam = viewCamera();
    if (!cam || !hasOwner()) return false;
    // Canvas y runs opposite to the transform's local y, hence the minus sign; screenToCanvas()
    // turns it back.
    const Vec3 world = transform().transformPoint(Vec3(p.x, -p.y, 0));
    const Vec3 s = cam->worldToScreenPoint(world);
    // A point that is not in front of the camera has no screen position. The negated test also
    // turns away NaN, and out stays untouched.
    if (!(s.z > 0)) return false;
    out = {s.x, s.y};
    return true;
}

bool Canvas::screenToCanvas(Vec2 s, Vec2& out) const {
    if (renderMode != RenderMode::WorldSpace) {
        const UiRect a = screenArea();
        const float k = scaleFactor();
        if (!(k > 0)) return false;
        out = (s - Vec2(a.x, a.y)) / k - pivotOffset();
        return true;
    }
    const Camera* cam = viewCamera();
    if (!cam || !hasOwner()) return false;
    const ViewRay ray = cam->screenPointToRay(s);
    const Vec3 n = transform().forward();
    const float denom = glm::dot(n, ray.direction);
    // The ray runs almost along the canvas plane, so the division below would give a huge or
    // infinite distance.
    if (std::abs(denom) < 1e-6f) return false;
    // Solves dot(origin + direction * t - position, n) = 0 for t. With the plane 10 units straight
    // ahead and n along the ray, t is 10 / 1 = 10; a negative t would put the hit behind the ray's
    // origin.
    const float t = glm::dot(transform().position() - ray.origin, n) / denom;
    if (t < 0) return false;
    const Vec3 local = transform().inverseTransformPoint(ray.origin + ray.direction * t);
    out = {local.x, -local.y};
    return true;
}

}  // namespace engine
