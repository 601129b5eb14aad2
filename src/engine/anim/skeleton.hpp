#pragma once
// A character's bones: child transforms of the character's object, found by
// name. The Animator's bone curves, its IK goals and getBoneTransform go
// through the Skeleton on the animator's own object.
//
//   auto& hips = scene.createObject("Hips");  hips.transform().setParent(&body.transform());
//   ...                                       // bones below it, named as humanBoneName gives
//   body.add<Skeleton>().mapByName();
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Transform;

enum class HumanBone : std::uint8_t {
    Hips,
    Spine,
    Chest,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
inline constexpr std::size_t kHumanBoneCount = 16;

// The bone's object name that mapByName looks for: "Hips", "LeftUpperArm", ...
const char* humanBoneName(HumanBone bone);

class Skeleton : public Component {
public:
    // Maps every bone to the first descendant of this object (depth first,
    // the object itself excluded) named humanBoneName(bone); unmatched bones
    // stay unmapped. Returns how many were found.
    int mapByName();
    void setBone(HumanBone bone, Transform* t);
    Transform* bone(HumanBone bone) const;  // null when unmapped or destroyed

private:
    std::array<Ref<Transform>, kHumanBoneCount> bones_;  // copies point into the copy (instantiate)
};

}  // namespace engine
