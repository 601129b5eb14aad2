#pragma once
// Keyboard and controller use of the UI, run by the EventSystem after the
// pointers each frame:
// - arrows, the d-pad and the left stick move the focus to the nearest
//   selectable in that direction (held: repeats after a pause);
// - Enter, Space and A press the focused one (ISubmitHandler);
// - the back key (Escape, a controller's Back or B) presses the front-most
//   button marked pressedByBackKey.
// Only canvases with `navigation` on take part (the back key's buttons count
// on every canvas), and only what a tap could reach counts: interactable, navigable selectables
// that a ray cast at their rectangle hits first, so a modal panel keeps the
// focus inside it. The first direction pressed selects the EventSystem's
// firstSelected, else the first reachable selectable in drawing order. Mouse
// and touch use hide the focus highlight; the next direction shows it again.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class EventSystem;
class Selectable;

class FocusNavigator {
public:
    GameObject* selected() const { return selected_.get(); }
    void select(GameObject* obj) { selected_ = obj; }
    bool highlightVisible() const { return visible_ && selected_.get(); }

    void update(EventSystem& events);
    void clear();

    // Seconds a held direction waits before it repeats, then between repeats.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatPeriod = 0.12f;

private:
    std::optional<MoveDirection> heldDirection() const;
    std::optional<MoveDirection> pressedDirection() const;
    void move(EventSystem& events, MoveDirection d);
    void submit(EventSystem& events);
    void pressBackButton(EventSystem& events);
    bool pointerUsed();

    Ref<GameObject> selected_;
    bool visible_ = false;
    std::optional<MoveDirection> held_;
    float heldFor_ = 0;
    std::optional<Vec2> lastMouse_;
};

// Whether a tap could reach the selectable now (see above).
bool isReachable(const EventSystem& events, const Selectable& s);

}  // namespace engine
