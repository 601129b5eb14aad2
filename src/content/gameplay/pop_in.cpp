/*
 * Starts one scale tween on every enable, so showing the object again replays it from `from`.
 */
#include "content/gameplay/pop_in.hpp"

#include "engine/anim/tween.hpp"

namespace content::gameplay {

void PopIn::onEnable() {
    engine::tween(gameObject(), engine::AnimatedProperty::LocalScale, from, 1.0f, seconds,
                  {.ease = engine::Ease::OutBack, .unscaledTime = unscaledTime});
}

}  // namespace content::gameplay
