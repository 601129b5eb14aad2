#pragma once
// Turns touches (the mouse stands in as one) into UI pointer events:
// press, release, click, drag, enter/exit of the pressed object. Runs in the
// UI events phase of each frame, right after input, so button actions run
// before the scripts' updates.
//
// Hit tests go front to back through the graphics that accept hits
// (raycastTarget, active, enabled): canvases in drawing order (see
// canvas.hpp), inside a canvas later siblings and children first. A graphic is
// hit when the point is in its rectangle and every ICanvasRaycastFilter on its
// object agrees. The front-most hit takes the press; the handler is the first
// component implementing the event's interface on that object or its parents.
// Press and release over the same handler object is one click. The wheel goes
// to the IScrollHandler under the mouse.
//
// Keyboard and controller focus: see focus_navigation.hpp.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/canvas_registry.hpp"
#include "engine/ui/focus_navigation.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Canvas;
struct Touch;

struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object
    Ref<Graphic> graphic;
    Canvas* canvas = nullptr;    // its root canvas
    int sortingOrder = 0;
    Vec2 screenPosition{0, 0};
};

class EventSystem : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::ui; }
    EventSystem();
    ~EventSystem() override;

    // The running Application's event system (made on first use; the first
    // Canvas makes it).
    static EventSystem& current();

    bool enabled = true;
    float dragThreshold = 10;  // pixels a held pointer moves before a drag begins

    // Every graphic under the point, front-most first.
    std::vector<RaycastResult> raycastAll(Vec2 screenPosition) const;
    // Whether the pointer is over a UI graphic: -1 the mouse position, else a touch's fingerId.
    bool isPointerOverGameObject(int pointerId = -1) const;
    // A held pointer's state, or null.
    const PointerEventData* pointer(int pointerId) const;

    // Graphics of a canvas that take hits, in drawing order (back to front):
    // those under a CanvasGroup that does not block raycasts are left out.
    static void collectGraphics(const Canvas& canvas, std::vector<Graphic*>& out);

    // Keyboard and controller focus.
    bool navigationEnabled = true;
    Ref<GameObject> firstSelected;  // where the first arrow press goes (the scene's main button)
    GameObject* currentSelectedGameObject() const { return navigator_.selected(); }
    void setSelectedGameObject(GameObject* obj) { navigator_.select(obj); }
    // The focused selectable is shown (keyboard or controller in use).
    bool focusHighlightVisible() const { return navigator_.highlightVisible(); }
    // The frame drawn around the focused selectable, in canvas units.
    Color focusOutlineColor = Color(1.0f, 0.84f, 0.2f, 1.0f);
    float focusOutlineWidth = 4;

    CanvasRegistry& canvasRegistry() { return *registry_; }
    const CanvasRegistry& canvasRegistry() const { return *registry_; }
    const std::shared_ptr<CanvasRegistry>& canvasRegistryHandle() const { return registry_; }

    void onUIEvents() override;
    void onSceneChanging(Scene& old) override;

private:
    void process(const Touch& touch);

    std::shared_ptr<CanvasRegistry> registry_;
    void scroll();

    std::map<int, PointerEventData> pointers_;
    FocusNavigator navigator_;
};

}  // namespace engine
