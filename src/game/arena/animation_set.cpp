/*
 * Two callbacks keep the flag flipping: each schedules the other through invoke, so the cycle runs
 * on from start without an update method.
 */
#include "game/arena/animation_set.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace arena {

void AnimationSet::start() { invoke(&AnimationSet::goBack, time); }

// The first run comes one `time` after start: with 4, the flag turns true at 4 s, false at 8 s and
// true at 12 s.
void AnimationSet::goBack() {
    animator->setBool("goBack", true);
    invoke(&AnimationSet::goBackAgain, time);
}

void AnimationSet::goBackAgain() {
    animator->setBool("goBack", false);
    invoke(&AnimationSet::goBack, time);
}

void AnimationSet::onTriggerEnter(engine::Collider& other) {
    engine::Debug::log("Obstacles:OnTriggerEnter: other is: " + other.gameObject().name());
    if (gameObject().compareTag("pole") && other.gameObject().compareTag("Player")) animator->setBool("goUp", true);
}

}  // namespace arena
