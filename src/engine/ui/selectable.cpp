/*
 * Keeps a control's press state from pointer events and shows it on a graphic. Each handler
 * updates its flags first and then calls refreshLook(), which works out the whole look afresh from
 * interactability, press and keyboard focus. Focus is read from the EventSystem, not stored here.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"

namespace engine {

bool Selectable::isActiveAndEnabled() const { return hasOwner() && enabled && gameObject().activeInHierarchy(); }

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

bool Selectable::isHighlighted() const {
    if (!hasOwner() || !Application::exists()) return false;
    const auto* es = Application::current().findSubsystem<EventSystem>();
    return es && es->focusHighlightVisible() && es->currentSelectedGameObject() == &gameObject();
}

Graphic* Selectable::target() const {
    // An assigned targetGraphic wins over a graphic on the same object.
    if (Graphic* g = targetGraphic.get()) return g;
    return hasOwner() ? gameObject().get<Graphic>() : nullptr;
}

void Selectable::refreshLook() {
    Graphic* g = target();
    if (!g) return;
    const bool disabled = !interactable || !CanvasGroup::interactableAt(gameObject());
    const bool down = isPressed();
    const bool lit = isHighlighted();
    // Cleared first, so a tint from an earlier ColorTint transition does not linger under another
    // one.
    g->stateTint = Color::white();
    auto* image = dynamic_cast<Image*>(g);
    if (transition == Transition::ColorTint) {
        // Disabled beats pressed, and pressed beats highlighted.
        g->stateTint = disabled ? disabledColor : down ? pressedColor : lit ? highlightedColor : normalColor;
    } else if (transition == Transition::SpriteSwap && image) {
        image->overrideSprite = disabled ? disabledSprite : down ? pressedSprite : nullptr;
    }
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    over_ = true;
    refreshLook();
}

void Selectable::onPointerUp(PointerEventData&) {
    // Unlike the press, the release is not guarded: a control disabled while held must still drop
    // its pressed state.
    pressed_ = false;
    refreshLook();
}

void Selectable::onPointerEnter(PointerEventData&) {
    over_ = true;
    refreshLook();
}

void Selectable::onPointerExit(PointerEventData&) {
    over_ = false;
    refreshLook();
}

}  // namespace engine
