#pragma once
// One-shot animations of one property of one object, from a value to another
// over a duration with an easing: a goal banner popping up, a countdown
// number scaling, a panel fading.
//
//   engine::tween(banner, AnimatedProperty::LocalScale, 0.0f, 1.0f, 0.4f,
//                 {.ease = Ease::OutBack, .unscaledTime = true});
//   engine::tweenTo(panel, AnimatedProperty::Alpha, 0.0f, 0.25f,
//                   {.onComplete = [&panel] { panel.setActive(false); }});
//
// The from value is written at once and holds through the next animation
// phase (so it is drawn at least once); from the frame after, the tween
// advances in each animation phase (game time, or real time with
// unscaledTime) and ends by writing exactly the to value, then onComplete.
// A tween dies quietly, without onComplete, when it is cancelled, when the
// component it writes is destroyed (scene loads included), or when a newer
// tween of the same property of the same object replaces it. It keeps
// running while its object is inactive. Tweens run after the animators, so
// they win over a clip animating the same property.
#include <functional>
#include <memory>

#include "engine/anim/animated_property.hpp"
#include "engine/anim/easing.hpp"

namespace engine {

class GameObject;
struct TweenState;

struct TweenOptions {
    Ease ease = Ease::Linear;
    bool unscaledTime = false;  // real time: runs on at time scale 0 (pause, objective box)
    float delay = 0;            // seconds, in the tween's time, before it starts moving
    std::function<void()> onComplete;  // guarded like a hook
};

// A handle on a running tween; empty (and harmless) once the tween is over.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    bool isPlaying() const;  // delays included
    void cancel();           // stays where it is; no onComplete
    void complete();         // jumps to the to value now and runs onComplete

private:
    std::weak_ptr<TweenState> state_;
};

// Values: one number, Vec2 or Vec3 as the property has (one number spreads
// over all components: a uniform scale). A wrong size throws
// std::invalid_argument. An object without the property's component (no
// RectTransform, no Graphic) gets no tween: a warning, and an empty handle.
Tween tween(GameObject& target, AnimatedProperty property, AnimValue from, AnimValue to, float seconds,
            TweenOptions options = {});
// From the property's value now.
Tween tweenTo(GameObject& target, AnimatedProperty property, AnimValue to, float seconds, TweenOptions options = {});

}  // namespace engine
