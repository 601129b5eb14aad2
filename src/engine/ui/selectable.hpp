#pragma once
// Shared part of interactive UI components (Button, Slider): the
// interactable flag and the normal / pressed / disabled looks applied to a
// target graphic.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool interactable = true;
    bool enabled = true;
    bool navigable = true;  // the keyboard/controller focus may land on it
    Ref<Graphic> targetGraphic;  // null: the Graphic on the same object
    Transition transition = Transition::ColorTint;
    // ColorTint: multiplied into the target's colour.
    Color normalColor = Color::white();
    Color highlightedColor = Color::white();  // while it has the keyboard/controller focus
    Color pressedColor = Color::gray(0.78f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    // SpriteSwap: shown instead of the target image's sprite (null: its own).
    std::shared_ptr<const Sprite> pressedSprite;
    std::shared_ptr<const Sprite> disabledSprite;

    bool isActiveAndEnabled() const;
    // Active, enabled and interactable, and so are the CanvasGroups above it.
    bool isInteractable() const;
    // Held down by a pointer that is over it.
    bool isPressed() const { return pressed_ && over_ && isInteractable(); }
    // Has the focus and the focus is shown (keyboard or controller in use).
    bool isHighlighted() const;
    // Puts the look of the current state on the target graphic (the UI does
    // this on every pointer change and before drawing).
    void refreshLook();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

protected:
    Graphic* target() const;

private:
    bool pressed_ = false;
    bool over_ = false;
};

}  // namespace engine
