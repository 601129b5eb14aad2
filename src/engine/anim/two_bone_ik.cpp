/*
 * Solves a three-joint chain in two steps: the lower joint turns until the chain spans the goal's
 * distance, then the upper joint swings the whole chain onto the goal's direction. The solved pose
 * is written to the transforms first, and a partial weight then blends back from the saved local
 * rotations.
 */
#include "engine/anim/two_bone_ik.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"

namespace engine {
namespace {

constexpr float kEps = 1e-6f;

Vec3 anyPerpendicular(const Vec3& v) {
    const Vec3 a = std::abs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, a));
}

// Radians between two directions, robust near 0 and pi.
float angleRad(const Vec3& a, const Vec3& b) {
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b));
}

}  // namespace

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    // A zero-length vector has no direction, so the result is the identity.
    if (lf < kEps || lt < kEps) return Quat(1, 0, 0, 0);
    const Vec3 f = from / lf, t = to / lt;
    const float d = glm::dot(f, t);
    // For opposite directions the cross product vanishes and 1 + d nears 0, so a half turn about
    // any perpendicular axis stands in.
    if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), anyPerpendicular(f));
    const Vec3 c = glm::cross(f, t);
    // Normalising (1 + d, cross) gives the half-angle quaternion: at 90 degrees d is 0 and the
    // cross has length 1, so both parts become 0.707, the cosine and sine of 45 degrees.
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

void solveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vec3& goal, float weight,
                    const Vec3& bendHint) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    const Quat upperBefore = upper.localRotation();
    const Quat lowerBefore = lower.localRotation();

    const Vec3 a = upper.position();
    const Vec3 b = lower.position();
    const Vec3 c = end.position();
    const float l1 = glm::length(b - a), l2 = glm::length(c - b);
    if (l1 < kEps || l2 < kEps) return;

    // Middle joint: open or close it so the chain spans the goal's distance.
    const float reach = glm::length(goal - a);
    const float d = std::clamp(reach, std::abs(l1 - l2) + 1e-4f, (l1 + l2) * 0.99999f);
    // Law of cosines: with both bones 1 long and the goal 1 away, acos(0.5) opens the joint to 60
    // degrees.
    const float wanted = std::acos(std::clamp((l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2), -1.0f, 1.0f));
    const float now = angleRad(a - b, c - b);
    Vec3 axis = glm::cross(a - b, c - b);
    if (glm::length(axis) < 1e-4f * l1 * l2) {
        // Drops the part of the hint along the chain, leaving the sideways part to set the bend
        // plane.
        Vec3 hint = bendHint - (c - a) * (glm::dot(bendHint, c - a) / std::max(kEps, glm::dot(c - a, c - a)));
        axis = glm::length(hint) > kEps ? glm::cross(c - a, hint) : anyPerpendicular(c - a);
    }
    axis = glm::normalize(axis);
    lower.setRotation(glm::angleAxis(wanted - now, axis) * lower.rotation());

    // Upper joint: swing the whole chain so its end points at the goal.
    if (reach > kEps) upper.setRotation(fromToRotation(end.position() - a, goal - a) * upper.rotation());

    if (weight < 1) {
        upper.setLocalRotation(glm::slerp(upperBefore, upper.localRotation(), weight));
        lower.setLocalRotation(glm::slerp(lowerBefore, lower.localRotation(), weight));
    }
}

}  // namespace engine
