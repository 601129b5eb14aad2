#pragma once
// What a script's onCollisionEnter / Stay / Exit hears when two solid
// colliders start touching, go on touching and part. An exit has no contact
// points. Everything here is seen from the side that receives the call:
// `collider`/`rigidbody` are the *other* side's, normals point from the other
// collider towards this one. The pointers are valid during the call only.
#include <array>
#include <span>

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class RigidBody;
class GameObject;
class Transform;

struct ContactPoint {
    Vec3 point{0, 0, 0};          // world, metres: midway between the two surfaces
    Vec3 normal{0, 1, 0};         // world, unit: from the other collider towards this one
    float separation = 0;         // metres; negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    static constexpr int kMaxContacts = 4;  // a contact manifold holds at most four points

    Collider* collider = nullptr;     // the other collider (the one touched first)
    RigidBody* rigidbody = nullptr;   // the other collider's body; null for a static collider
    // m/s: this body's velocity minus the other's, before the step (an
    // exit: before the last step they touched in)
    Vec3 relativeVelocity{0, 0, 0};
    Vec3 impulse{0, 0, 0};            // N·s: total impulse the solver applied to this side in the step
    std::array<ContactPoint, kMaxContacts> contactBuffer{};
    int contactCount = 0;

    // The other side's object and transform: the body's when it has one, else the collider's.
    GameObject& gameObject() const;
    Transform& transform() const;
    std::span<const ContactPoint> contacts() const { return {contactBuffer.data(), std::size_t(contactCount)}; }
    // i must be below contactCount (at least one on enter and stay, none on exit).
    const ContactPoint& contact(int i) const { return contactBuffer.at(std::size_t(i)); }
};

}  // namespace engine
