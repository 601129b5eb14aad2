#pragma once
// Points a character's arm at a target: every frame, once the animator has
// written its pose, `chest` (the animator's right lower-arm bone, taken at
// start) is turned to face Target's position, then turned further by
// Offset (Euler degrees, in the bone's own axes) so the limb itself, not the
// bone's forward axis, can be what points. Nothing turns while the
// animator writes no pose (inactive or disabled).
#include "engine/anim/animator.hpp"
#include "engine/core/math.hpp"
#include "engine/core/script.hpp"
#include "engine/core/transform.hpp"

namespace opponents {

class AimScript : public engine::Script {
public:
    engine::Ref<engine::Transform> Target;
    engine::Vec3 Offset{0, 0, 0};
    engine::Ref<engine::Animator> anim;     // taken from this object at start
    engine::Ref<engine::Transform> chest;   // the bone being aimed, taken at start

    // The after-animation update (the animator's onAfterAnimate).
    void afterAnimate();

protected:
    void start() override;
};

}  // namespace opponents
