#pragma once
// A button: press and release on it (with the pointer over it) runs its
// onClick actions once. Looks: see Selectable.
#include "engine/ui/action_list.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // The back key (Escape, a controller's Back or B) presses it while a tap
    // could reach it: a scene's back button, a notice's close button.
    bool pressedByBackKey = false;

    // Bound operations, run in order, each guarded (see ActionList). A copy
    // of a button (instantiate) keeps the same actions.
    ActionList<> onClick;

    void onPointerClick(PointerEventData& e) override;
    void onSubmit() override;
};

}  // namespace engine
