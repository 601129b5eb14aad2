/*
 * Keeps a list of finger ids and derives one held state from it: changed() compares held() before
 * and after each edit, so the virtual button is written only when the first finger lands or the
 * last one leaves.
 */
#include "packages/vehicle/onscreen/onscreen_button.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"

namespace vehicle {

void OnscreenButton::hold(int pointer) {
    // A press can report both down and enter for one finger; a second entry would survive letGo(),
    // which erases just one, and leave the button held.
    if (std::find(fingers_.begin(), fingers_.end(), pointer) != fingers_.end()) return;
    const bool was = held();
    fingers_.push_back(pointer);
    changed(was);
}

void OnscreenButton::letGo(int pointer) {
    const auto it = std::find(fingers_.begin(), fingers_.end(), pointer);
    if (it == fingers_.end()) return;
    const bool was = held();
    fingers_.erase(it);
    changed(was);
}

void OnscreenButton::releaseAll() {
    const bool was = held();
    fingers_.clear();
    changed(was);
}

void OnscreenButton::changed(bool wasHeld) {
    if (wasHeld == held()) return;
    if (!button.empty()) engine::Input::setVirtualButton(button, held());
    show();
}

void OnscreenButton::show() {
    if (engine::Graphic* g = face.get()) g->color = held() ? heldColor : normalColor;
    if (engine::Transform* t = icon.get()) {
        const float s = held() ? heldIconScale : 1.0f;
        t->setLocalScale({s, s, 1});
    }
}

}  // namespace vehicle
