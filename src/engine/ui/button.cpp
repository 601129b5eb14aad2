#include "engine/ui/button.hpp"

namespace engine {

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    onClick.invoke();
}

}  // namespace engine
