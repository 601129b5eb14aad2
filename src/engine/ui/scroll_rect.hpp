#pragma once
// A scroll view: content larger than its viewport, moved by dragging (touch
// or mouse), the wheel, or the keyboard focus landing on an item out of view.
// The content is kept inside the viewport (no overscroll): shorter content
// stays at the top-left. After a drag it glides on and slows down (inertia),
// in real time, so it works in a paused game's panels too.
//
// Typical set-up: a viewport (RectMask2D, an Image that takes hits) holds
// the content (anchored at the top, a VerticalLayoutGroup and a
// ContentSizeFitter), whose children are the items.
//
// Positions are canvas units of a screen-space canvas, unrotated.
#include <optional>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/action_list.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class ScrollRect : public Script, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
public:
    static constexpr int executionOrder = 1001;  // after the layout groups have sized the content

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;   // share of the speed left after one second
    float scrollSensitivity = 60;      // canvas units per wheel notch
    ActionList<Vec2> onValueChanged;   // normalizedPosition, once a frame when it moved

    // 0 shows the start (left / top) of the content, 1 its end; 0 on an axis
    // where the content fits.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    Vec2 velocity() const { return velocity_; }  // canvas units per second
    void stopMovement() { velocity_ = {0, 0}; }
    // Scrolls as little as needed to show the rectangle of `item` (under content).
    void scrollIntoView(const RectTransform& item);

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(Vec2 notches) override;
    void lateUpdate() override;

    // The viewport in use.
    RectTransform* viewRect() const;

private:
    // Moves the content by delta canvas units (allowed axes only), kept inside.
    void moveBy(Vec2 delta);
    // The content's and the viewport's bounds in canvas units of the screen.
    bool bounds(UiRect& contentRect, UiRect& viewRectOut, float& scale) const;
    // How far the content must move to be back inside.
    Vec2 clampOffset() const;
    void followFocus();

    static constexpr float kRestSeconds = 0.1f;  // held still this long before release: no glide

    Vec2 velocity_{0, 0};
    float sinceMove_ = 0;
    bool dragging_ = false;
    std::optional<Vec2> lastReported_;
};

}  // namespace engine
