#pragma once
// Screen point <-> UI rectangle conversions under the names scripts know.
#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Camera;

struct RectTransformUtility {
    // Screen point (window pixels, y down) -> rect's local point (canvas
    // units from its pivot, y down). cam: the camera the event came through;
    // the rect's canvas maps the point itself (overlays need none). False
    // when the point cannot be mapped (no canvas, world canvas seen edge-on
    // or from behind, rectangle squashed to nothing).
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* cam,
                                                   Vec2& localPoint) {
        (void)cam;
        return rect.screenToLocal(screenPoint, localPoint);
    }
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* cam = nullptr) {
        (void)cam;
        return rect.containsScreenPoint(screenPoint);
    }
};

}  // namespace engine
