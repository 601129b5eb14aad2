/*
 * Sends clicks and submits through one interactable check before running onClick.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::onPointerClick(PointerEventData&) { onSubmit(); }

void Button::onSubmit() {
    if (!isInteractable()) return;
    onClick.invokeFor({*this, "onClick"});
}

}  // namespace engine
