#pragma once
// A procedural low-poly soldier: a box per bone in the look's colours on a
// sixteen-bone skeleton, an Animator running the soldier's controller
// (soldier_clips.hpp), three empty pose anchors for the rifle, "walk" (slung
// on the back), "run" (across the chest) and "shooting" (at the right
// shoulder), and the rifle, which starts at "walk". Anchors and rifle hang
// below the chest bone, so putting the rifle at an anchor (copying its world
// pose) keeps it there through the animation.
//
// The soldier stands on its object's origin facing +z, about 1.9 m tall.
// Colliders, rigid body and scripts are the placing code's: kSoldierBodySize
// and kSoldierBodyCenter fit a box collider round the standing body.
//
//   auto& s = buildSoldier(scene, soldierLooks()[1], {.where = {.parent = fort, .position = {4, 0, 12}}});
//   SoldierParts p = soldierParts(s);   // p.animator, p.rifle, p.run, p.muzzle, ...
#include <string>

#include "content/opponents/soldier_look.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace content::opponents {

struct SoldierOptions {
    std::string name = "Soldier";
    engine::CreateOptions where;  // parent, position, rotation, tag, layer of the soldier's object
    bool patrols = false;         // starts walking ("isWalking" set) instead of standing
};

engine::GameObject& buildSoldier(engine::Scene& scene, const SoldierLook& look, const SoldierOptions& options = {});

// The parts a soldier's scripts are wired to, found by name below a built soldier.
struct SoldierParts {
    engine::Animator* animator = nullptr;
    engine::Skeleton* skeleton = nullptr;
    engine::GameObject* rifle = nullptr;        // "Rifle": its +z is the barrel
    engine::Transform* walk = nullptr;          // the pose anchors
    engine::Transform* run = nullptr;
    engine::Transform* shooting = nullptr;
    engine::GameObject* muzzle = nullptr;       // "Muzzle": the barrel's end, facing along it (a shot ray's start)
    engine::GameObject* muzzleFlash = nullptr;  // "MuzzleFlash": a glowing flash at the muzzle, inactive
    engine::Transform* rightHandGrip = nullptr; // where the hands hold the rifle (IK targets)
    engine::Transform* leftHandGrip = nullptr;
};
SoldierParts soldierParts(engine::GameObject& soldier);

// The Offset an AimScript on a soldier takes to point the forearm itself (its
// bones hang along their -y) at the target instead of the bone's +z. The
// run and aim clips already hold the rifle at its anchors; the grips are
// IK targets for a hand that should stay on it through other poses.
inline constexpr engine::Vec3 kForearmAimOffset{-90, 0, 0};

// Ground speeds at which the walk and run cycles' feet do not slide (at
// animator speed 1); a mover going faster or slower can scale Animator::speed.
inline constexpr float kSoldierWalkSpeed = 1.5f;
inline constexpr float kSoldierRunSpeed = 3.8f;

inline constexpr engine::Vec3 kSoldierBodySize{0.5f, 1.9f, 0.45f};
inline constexpr engine::Vec3 kSoldierBodyCenter{0, 0.95f, 0};

}  // namespace content::opponents
