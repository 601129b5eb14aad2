#include "engine/ui/button.hpp"

namespace engine {

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    onClick.invokeFor({*this, "onClick"});
}

}  // namespace engine
