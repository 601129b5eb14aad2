#pragma once
// Two-bone inverse kinematics: bends a chain of three joints (shoulder,
// elbow, hand or hip, knee, foot) so its end reaches a goal. The bones keep
// their lengths; a goal out of reach leaves the chain straight, pointing at it.
#include "engine/core/math.hpp"

namespace engine {

class Transform;

// Turns `upper` and `lower` (world rotations of both change) so `end`, a
// child of `lower`, lies at `goal`. `weight` in 0..1 blends each bone's
// local rotation from the pose it had (0, left untouched) to the solved one
// (1). The chain bends in the plane it already bends in; a straight chain
// bends towards `bendHint` (a world direction, the way the middle joint
// should go), or any side if that is along the chain.
void solveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vec3& goal, float weight,
                    const Vec3& bendHint);

// The rotation taking direction `from` to direction `to` by the shortest arc.
Quat fromToRotation(const Vec3& from, const Vec3& to);

}  // namespace engine
