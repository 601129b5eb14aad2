/*
 * Turns the mask's rectangle into screen bounds and tests points against each enabled mask from an
 * object up to its root.
 */
#include "engine/ui/rect_mask_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

UiRect RectMask2D::clipRect() const {
    const auto* rt = hasOwner() ? gameObject().get<RectTransform>() : nullptr;
    return rt ? rt->screenBounds() : UiRect{};
}

bool RectMask2D::insideMasks(const GameObject& obj, Vec2 p) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (const auto* m = t->gameObject().get<RectMask2D>(); m && m->enabled) {
            // One mask that leaves the point out settles it, so nested masks intersect without
            // computing a combined rectangle.
            const UiRect r = m->clipRect();
            // Edges inclusive, as RectTransform::containsScreenPoint.
            if (p.x < r.x || p.y < r.y || p.x > r.right() || p.y > r.bottom()) return false;
        }
    return true;
}

}  // namespace engine
