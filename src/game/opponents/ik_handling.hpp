#pragma once
// Pulls a character's right hand to a target: in each IK pass of the
// character's animator, the right-hand goal is the target's position with
// weight IKWeight (0 leaves the animated pose, 1 puts the hand on it).
#include "engine/anim/animator.hpp"
#include "engine/core/script.hpp"
#include "engine/core/transform.hpp"

namespace opponents {

class IKHandling : public engine::Script {
public:
    engine::Ref<engine::Animator> anim;  // taken from this object at start
    float IKWeight = 1;
    engine::Ref<engine::Transform> IKTarget;

    void onAnimatorIK(int layer) override;

protected:
    void start() override;
};

}  // namespace opponents
