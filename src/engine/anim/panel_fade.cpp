/*
 * Fades a panel by tweening its CanvasGroup's alpha, switching input before the tween starts.
 * Hiding is left to the tween's completion callback, so a fade-out that is cancelled or replaced
 * never deactivates the panel.
 */
#include "engine/anim/panel_fade.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {
namespace {

CanvasGroup& groupOf(GameObject& panel) {
    if (auto* g = panel.get<CanvasGroup>()) return *g;
    return panel.add<CanvasGroup>();
}

void setInput(CanvasGroup& g, bool on) {
    g.interactable = on;
    g.blocksRaycasts = on;
}

}  // namespace

Tween fadeIn(GameObject& panel, float seconds, std::function<void()> onDone) {
    CanvasGroup& g = groupOf(panel);
    // Read before setActive, after which the panel would count as active. A panel caught at alpha
    // 0.4 while fading out continues from 0.4.
    const float from = panel.activeSelf() ? g.alpha : 0.0f;
    panel.setActive(true);
    setInput(g, true);
    return tween(panel, AnimatedProperty::GroupAlpha, from, 1.0f, seconds,
                 {.ease = Ease::OutQuad, .unscaledTime = true, .onComplete = std::move(onDone)});
}

Tween fadeOut(GameObject& panel, float seconds, std::function<void()> onDone) {
    // onDone is dropped here without being called.
    if (!panel.activeSelf()) return Tween();
    CanvasGroup& g = groupOf(panel);
    setInput(g, false);
    Ref<CanvasGroup> group = g;
    Ref<GameObject> target = panel;
    auto finish = [group, target, onDone = std::move(onDone)] {
        // Deactivated before the alpha returns to 1, so the group is made whole only once the
        // panel is off; onDone runs last and finds both steps done.
        if (GameObject* p = target.get()) p->setActive(false);
        if (CanvasGroup* cg = group.get()) {
            cg->alpha = 1;
            setInput(*cg, true);
        }
        if (onDone) onDone();
    };
    return tween(panel, AnimatedProperty::GroupAlpha, g.alpha, 0.0f, seconds,
                 {.ease = Ease::InQuad, .unscaledTime = true, .onComplete = std::move(finish)});
}

void FadeInOnEnable::onEnable() {
    // Already active by now: start from nothing, not from the alpha it has.
    groupOf(gameObject()).alpha = 0;
    fadeIn(gameObject(), seconds);
}

}  // namespace engine
