/*
 * Hands one shared drag flag to the first control that asks while the pointer is off the UI.
 * Controls call pass every frame, since the frame of the button's release is where the holder
 * gives the flag back.
 */
#include "game/cameras/drag_gate.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"

bool DragGate::dragTaken_ = false;

bool DragGate::dragTaken() { return dragTaken_; }
void DragGate::reset() { dragTaken_ = false; }

void DragGate::release(bool& lock) {
    // A control that does not hold the drag must not free another's.
    if (!lock) return;
    lock = false;
    dragTaken_ = false;
}

bool DragGate::pass(bool& lock) {
    using engine::Input;
    if (!Input::getMouseButton(0)) {
        if (Input::getMouseButtonUp(0)) release(lock);
        return false;
    }
    if (lock) {
        dragTaken_ = true;  // still ours (also if someone cleared the flag meanwhile)
        return true;
    }
    if (dragTaken_) return false;  // another control holds the drag
    const auto hits = engine::EventSystem::current().raycastAll(Input::mousePosition());
    // Just the frontmost hit counts; UI behind another object does not block the drag.
    if (!hits.empty() && hits.front().gameObject && hits.front().gameObject->layer() == engine::kUILayer) return false;
    lock = true;
    dragTaken_ = true;
    return true;
}
