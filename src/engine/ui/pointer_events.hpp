#pragma once
// Pointer events that the EventSystem sends to UI components. A component
// takes an event by implementing its interface; the EventSystem looks for
// the handler on the object under the pointer and then up its parents.
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Camera;

struct PointerEventData {
    int pointerId = 0;             // the touch's fingerId (the mouse stands in as a touch)
    Vec2 position{0, 0};           // window pixels, origin top-left, y down
    Vec2 delta{0, 0};              // pixels since the last frame
    Vec2 pressPosition{0, 0};
    Ref<GameObject> pointerEnter;  // front-most object under the pointer now (null over the scene)
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes drags
    const Camera* eventCamera = nullptr;  // camera of the pressed graphic's canvas; null for overlays
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressedOver = false;      // the pointer is over the pressed object (or its children)
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
// Sent to the pressed object when the pointer is released or cancelled.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
// Press and release on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
// Sent to the pressed object as a held pointer leaves or comes back.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
// Drags begin once a held pointer moved EventSystem::dragThreshold pixels.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
    // False: drags from the first pixel of movement (sliders).
    virtual bool useDragThreshold() const { return true; }
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
// Wheel turns over the object (notches this frame, y > 0 away from the user).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(Vec2 notches) = 0;
};

// Keyboard and controller: the focused object is pressed (Enter, Space, A)...
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void onSubmit() = 0;
};
enum class MoveDirection { Left, Up, Right, Down };
// ...or told about a direction first; true keeps the focus where it is (a slider steps).
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual bool onMove(MoveDirection direction) = 0;
};

}  // namespace engine
