/*
 * Keeps a toggle's state, checkmark and group in step. Clicks, submits and calls from code all end
 * in set, which stores the state, updates the checkmark, lets the group turn the others off and
 * notifies last. Leaving a group does not edit its member list, so the group also checks that a
 * member's own group still points to it.
 */
#include "engine/ui/toggle.hpp"

#include <algorithm>

namespace engine {

void Toggle::onRegistered() {
    if (ToggleGroup* g = group.get()) g->join(*this);
    showCheckmark();
}

void Toggle::setGroup(ToggleGroup* g) {
    group = g;
    if (g) {
        g->join(*this);
        if (isOn_) g->turnedOn(*this);
    }
}

void Toggle::showCheckmark() {
    if (Graphic* c = graphic.get()) c->enabled = isOn_;
}

void Toggle::set(bool on, bool notify) {
    // Stops repeated notifications when nothing changes.
    if (on == isOn_) return;
    // Stored before the group and listeners run, so they read the new state.
    isOn_ = on;
    showCheckmark();
    if (on)
        if (ToggleGroup* g = group.get()) {
            g->join(*this);
            // The others are turned off through setIsOn, so their listeners run before this
            // toggle's, and run even when this change is silent.
            g->turnedOn(*this);
        }
    if (notify) onValueChanged.invokeFor({*this, "onValueChanged"}, on);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::onPointerClick(PointerEventData&) { onSubmit(); }

void Toggle::onSubmit() {
    if (!isInteractable()) return;
    const ToggleGroup* g = group.get();
    // Limits clicks and submits only; setIsOn(false) still works.
    if (isOn_ && g && !g->allowSwitchOff) return;
    setIsOn(!isOn_);
}

void ToggleGroup::join(Toggle& t) {
    std::erase_if(members_, [](const Ref<Toggle>& m) { return !m.get(); });
    if (std::none_of(members_.begin(), members_.end(), [&](const Ref<Toggle>& m) { return m.get() == &t; }))
        members_.push_back(t);
}

void ToggleGroup::turnedOn(Toggle& t) {
    const std::vector<Ref<Toggle>> now = members_;  // a listener may join or leave
    for (const Ref<Toggle>& m : now) {
        Toggle* other = m.get();
        if (other && other != &t && other->group.get() == this) other->setIsOn(false);
    }
}

bool ToggleGroup::anyTogglesOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
    for (const Ref<Toggle>& m : members_)
        if (Toggle* t = m.get(); t && t->group.get() == this && t->isOn() && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    const std::vector<Ref<Toggle>> now = members_;
    for (const Ref<Toggle>& m : now)
        if (Toggle* t = m.get(); t && t->group.get() == this) t->setIsOn(false);
}

}  // namespace engine
