#pragma once
// The soldier's clips and its animator controller: idle, walk, run, aim,
// hit and two deaths on the bones of the soldier's skeleton, switched by
// the bool parameters the soldier's scripts set.
#include <memory>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/math.hpp"

namespace content::opponents {

// Arm rotations (local to each bone's parent) that put the hands on the
// rifle when it sits at the "run" or "shooting" anchor; worked out once on
// a soldier's own bones (the body's proportions live in soldier_body.cpp).
struct SoldierArmPoses {
    struct Arm {
        engine::Quat upper{1, 0, 0, 0};
        engine::Quat lower{1, 0, 0, 0};
    };
    Arm runRight, runLeft, aimRight, aimLeft;
};

// States "idle", "walk", "run", "aim", "hit", "death" (falls on its back),
// "headshot-death" (crumples forward); bools "playerDetected", "isClose",
// "isHit", "isDead", "isHeadshot" and "isWalking" (idle <-> walk while
// unaware). A patrolling soldier starts in "walk" with "isWalking" set.
// The deaths and the hit are reached from any state; the deaths hold their
// last frame.
std::shared_ptr<engine::AnimatorController> makeSoldierController(const SoldierArmPoses& arms, bool patrols);

// The aim state's torso turn (spine plus chest yaw, degrees): the rifle's
// "shooting" anchor turns back by as much, so the rifle points ahead.
inline constexpr float kAimTorsoYaw = 30;

}  // namespace content::opponents
