/*
 * Creates tweens, computes their values and ends them. The state is handed to AnimationSystem
 * while handles hold only weak pointers, so a handle goes inert once the state is freed. The done
 * flag they share makes completion run at most once, and not at all after a cancel.
 */
#include "engine/anim/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/tween_state.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

bool TweenState::apply() {
    const float t = elapsed - options.delay;
    // Nothing is written at the end; the caller learns from true that finish() is due. The zero
    // test also guards the division below.
    if (duration <= 0 || t >= duration) return true;
    // During the delay t is negative and is held at 0, which rewrites the from value. With delay 1
    // and duration 2, elapsed 2 gives the fraction 0.5.
    target.write(AnimValue::lerp(from, to, ease(options.ease, std::max(0.0f, t) / duration)));
    return false;
}

void TweenState::finish() {
    if (done) return;
    // Set before the callback, so a complete() called from inside it does nothing.
    done = true;
    target.write(to);
    if (options.onComplete) {
        const auto fn = std::move(options.onComplete);  // may start a tween that replaces this one
        guarded("tween onComplete", fn);
    }
}

bool Tween::isPlaying() const {
    const auto s = state_.lock();
    return s && !s->done && s->target.alive();
}

void Tween::cancel() {
    if (const auto s = state_.lock()) s->done = true;
}

void Tween::complete() {
    const auto s = state_.lock();
    if (s && !s->done && s->target.alive()) s->finish();
}

Tween tween(GameObject& target, AnimatedProperty property, AnimValue from, AnimValue to, float seconds,
            TweenOptions options) {
    const int n = componentCount(property);
    auto s = std::make_shared<TweenState>();
    // Sizing comes first, so a wrong size throws before the property is touched.
    s->from = from.sizedFor(n);
    s->to = to.sizedFor(n);
    s->target = PropertyBinding::bind(target, property);
    if (!s->target.alive()) {
        Debug::logWarning(std::string("tween of ") + toString(property) + " on \"" + target.name() +
                          "\": the object has no component with it");
        return Tween();
    }
    s->duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    options.delay = std::isfinite(options.delay) ? std::max(0.0f, options.delay) : 0.0f;
    s->options = std::move(options);
    s->target.write(s->from);
    // The handle takes its weak pointer before s is moved away.
    Tween handle(s);
    AnimationSystem::current().addTween(std::move(s));
    return handle;
}

Tween tweenTo(GameObject& target, AnimatedProperty property, AnimValue to, float seconds, TweenOptions options) {
    const AnimValue now = PropertyBinding::bind(target, property).read();
    return tween(target, property, now, to, seconds, std::move(options));
}

}  // namespace engine
