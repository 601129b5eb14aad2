/*
 * Pins a marker over each listed car in window space. lateUpdate() projects a point `height` above
 * the car and, if it falls inside the camera's rectangle, has placeAtScreenPoint() move the marker
 * there; otherwise the marker is switched off. OffscreenMarker places its arrow through the same
 * function.
 */
#include "game/match/side_markers.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/render/renderer.hpp"

namespace match {

bool placeAtScreenPoint(engine::RectTransform& element, engine::Vec2 screenPoint) {
    engine::RectTransform* parent = element.parentRect();
    engine::Vec2 local;
    // Leaves before the element is touched, so a failed mapping keeps its old anchor and position.
    if (!parent || !parent->screenToLocal(screenPoint, local)) return false;
    // Anchored at the parent's pivot, the anchored position is the parent's local point.
    element.setAnchor(parent->pivot);
    element.anchoredPosition = local;
    return true;
}

void SideMarkers::lateUpdate() {
    if (!engine::Renderer::framesDrawn()) return;  // nothing is drawn: nothing to move
    const engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    for (const Marker& m : markers) {
        engine::RectTransform* marker = m.marker.get();
        if (!marker) continue;
        const engine::GameObject* car = m.car.get();
        bool visible = false;
        if (cam && car && car->activeInHierarchy()) {
            const engine::Camera::PixelRect r = cam->pixelRect();
            const engine::Vec3 p = cam->worldToScreenPoint(car->transform().position() + engine::Vec3(0, height, 0));
            // The placing call stands last in the chain, so a marker moves only after the point
            // has passed the view tests, and a failed mapping hides it too.
            visible = p.z > cam->nearClip && p.x >= float(r.x) && p.x <= float(r.x + r.width) && p.y >= float(r.y) &&
                      p.y <= float(r.y + r.height) && placeAtScreenPoint(*marker, {p.x, p.y});
        }
        engine::GameObject& obj = marker->gameObject();
        if (obj.activeSelf() != visible) obj.setActive(visible);
    }
}

}  // namespace match
