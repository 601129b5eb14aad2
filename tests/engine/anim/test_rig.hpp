/*
 * Builds a human skeleton as a tree of scene objects and returns bare pointers to its root and its
 * Skeleton. makeRig creates the bones parent first, each at an offset from its parent, and only
 * then maps them by the names it gave them.
 */
#pragma once
// A stick figure with the sixteen human bones, named for Skeleton::mapByName:
// hips 1 m up, arms held out sideways (upper 0.3 m, lower 0.25 m), legs
// straight down. Its object faces +z.
#include "engine/anim/skeleton.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace test {

struct Rig {
    engine::GameObject* body = nullptr;
    engine::Skeleton* skeleton = nullptr;
    // Dereferences the mapping unchecked, so the Rig must come from makeRig and the bone must be
    // mapped.
    engine::Transform& bone(engine::HumanBone b) const { return *skeleton->bone(b); }
};

inline Rig makeRig(engine::Scene& scene, const engine::Vec3& at = {0, 0, 0}) {
    using engine::HumanBone;
    using engine::Vec3;
    Rig r;
    r.body = &scene.create("Body", {.position = at});
    auto add = [&](HumanBone b, engine::GameObject& parent, Vec3 local) -> engine::GameObject& {
        return scene.create(engine::humanBoneName(b), {.parent = parent, .position = local});
    };
    auto& hips = add(HumanBone::Hips, *r.body, {0, 1, 0});
    auto& spine = add(HumanBone::Spine, hips, {0, 0.15f, 0});
    auto& chest = add(HumanBone::Chest, spine, {0, 0.2f, 0});
    add(HumanBone::Head, chest, {0, 0.3f, 0});
    // Left is -x. Offsets add up along a chain: a hand ends at x = 0.2 + 0.3 + 0.25 = 0.75 m to
    // its side, a foot at y = 1 - 0.45 - 0.45 = 0.1.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        auto& upper = add(left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm, chest, {side * 0.2f, 0.2f, 0});
        auto& lower = add(left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm, upper, {side * 0.3f, 0, 0});
        add(left ? HumanBone::LeftHand : HumanBone::RightHand, lower, {side * 0.25f, 0, 0});
        auto& thigh = add(left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg, hips, {side * 0.1f, 0, 0});
        auto& shin = add(left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg, thigh, {0, -0.45f, 0});
        add(left ? HumanBone::LeftFoot : HumanBone::RightFoot, shin, {0, -0.45f, 0});
    }
    r.skeleton = &r.body->add<engine::Skeleton>();
    r.skeleton->mapByName();
    return r;
}

}  // namespace test
