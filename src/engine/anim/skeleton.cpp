/*
 * Ties the fixed set of humanoid bones to transforms in an object's hierarchy, using the enum
 * value as the index into both the name table and the mapped references.
 */
#include "engine/anim/skeleton.hpp"

#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

// Must stay in the order of HumanBone, because the enum value picks the name.
constexpr std::array<const char*, kHumanBoneCount> kNames = {
    "Hips",         "Spine",         "Chest",         "Head",         "LeftUpperArm", "LeftLowerArm",
    "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg", "LeftLowerLeg",
    "LeftFoot",     "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

// Tests a child before its subtree, and that subtree before the next sibling, so with duplicate
// names the first in that order wins.
Transform* findBelow(const Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* found = findBelow(*c, name)) return found;
    }
    return nullptr;
}

}  // namespace

const char* humanBoneName(HumanBone bone) {
    const auto i = std::size_t(bone);
    return i < kHumanBoneCount ? kNames[i] : "?";
}

int Skeleton::mapByName() {
    int found = 0;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = findBelow(transform(), kNames[i]);
        // Assigned even when nothing was found, so mapping again clears a bone whose object no
        // longer matches.
        bones_[i] = Ref<Transform>(t);
        found += t != nullptr;
    }
    return found;
}

void Skeleton::setBone(HumanBone bone, Transform* t) {
    if (std::size_t(bone) < kHumanBoneCount) bones_[std::size_t(bone)] = Ref<Transform>(t);
}

Transform* Skeleton::bone(HumanBone bone) const {
    return std::size_t(bone) < kHumanBoneCount ? bones_[std::size_t(bone)].get() : nullptr;
}

}  // namespace engine
