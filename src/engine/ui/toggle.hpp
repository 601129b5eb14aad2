#pragma once
// An on/off switch (a settings checkbox): a click flips it, its checkmark
// graphic shows while it is on, and onValueChanged runs with the new state.
// Toggles that share a ToggleGroup are radio buttons: one on at a time.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/action_list.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;       // the checkmark: enabled while on
    Ref<ToggleGroup> group;     // wire before the first frame, or call setGroup
    ActionList<bool> onValueChanged;  // runs on every change (not for setIsOnWithoutNotify)

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void setGroup(ToggleGroup* g);

    void onPointerClick(PointerEventData& e) override;
    void onSubmit() override;
    void onRegistered() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showCheckmark();
    bool isOn_ = false;
};

class ToggleGroup : public Component {
public:
    // False: the toggle that is on stays on when clicked (one is always on once chosen).
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    Toggle* activeToggle() const;  // the one that is on, or null
    void setAllTogglesOff();       // also with allowSwitchOff false (a reset)

private:
    friend class Toggle;
    void join(Toggle& t);
    void turnedOn(Toggle& t);  // turns the others off

    std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
