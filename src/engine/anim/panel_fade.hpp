#pragma once
// Panels that fade in and out in real time, so they fade while the game is
// frozen (a pause or result panel at time scale 0). The fade runs on the
// panel's CanvasGroup, added when it has none.
//
//   engine::fadeIn(settingsPanel);                 // active now, input reaches it at once
//   engine::fadeOut(settingsPanel, 0.15f);         // input passes through at once, inactive at the end
//
// A later fade of the same panel replaces a running one (a fade-in during a
// fade-out keeps the panel up). Scripts that show panels with setActive(true)
// get a fade by putting FadeInOnEnable on the panel.
#include <functional>

#include "engine/anim/tween.hpp"
#include "engine/core/script.hpp"

namespace engine {

class GameObject;

inline constexpr float kPanelFadeSeconds = 0.2f;

// Activates the panel and fades it from its alpha now (0 when it was
// inactive) to 1; it is interactable and blocks pointers from the start.
Tween fadeIn(GameObject& panel, float seconds = kPanelFadeSeconds, std::function<void()> onDone = {});
// Fades the panel to 0 with its input off from the start, then deactivates
// it and puts its group back to alpha 1, interactable and blocking, so that a
// plain setActive(true) later shows it whole. An inactive panel is left alone.
Tween fadeOut(GameObject& panel, float seconds = kPanelFadeSeconds, std::function<void()> onDone = {});

// Fades its object in each time it becomes active.
class FadeInOnEnable : public Script {
public:
    float seconds = kPanelFadeSeconds;

protected:
    void onEnable() override;
};

}  // namespace engine
