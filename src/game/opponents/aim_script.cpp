/*
 * Re-aims one arm bone after each animation pose, which would otherwise overwrite the turn.
 */
#include "game/opponents/aim_script.hpp"

#include "engine/core/game_object.hpp"

namespace opponents {

void AimScript::start() {
    anim = gameObject().get<engine::Animator>();
    chest = anim->getBoneTransform(engine::HumanBone::RightLowerArm);
    anim->onAfterAnimate.subscribe(*this, &AimScript::afterAnimate);
}

void AimScript::afterAnimate() {
    // The animator calls this by subscription, so a disabled script has to bow out itself.
    if (!isActiveAndEnabled()) return;
    chest->lookAt(Target->position());
    chest->setRotation(chest->rotation() * engine::fromEuler(Offset));
}

}  // namespace opponents
