#include "game/opponents/ik_handling.hpp"

#include "engine/core/game_object.hpp"

namespace opponents {

void IKHandling::start() { anim = gameObject().get<engine::Animator>(); }

void IKHandling::onAnimatorIK(int /*layer*/) {
    // The target is read before the weight is set: without one this pass
    // throws before any goal exists, and the hand keeps its animated pose.
    const engine::Vec3 goal = IKTarget->position();
    anim->setIKPositionWeight(engine::AvatarIKGoal::RightHand, IKWeight);
    anim->setIKPosition(engine::AvatarIKGoal::RightHand, goal);
}

}  // namespace opponents
