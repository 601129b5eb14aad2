/*
 * Keeps the settings of a body and passes them to a btRigidBody once the component is registered.
 * The runtime part, rt_, exists from onRegistered until the owner is destroyed; outside that span
 * setters only store values and getters fall back to the stored ones or the Transform. Changes to
 * the body's make-up mark it for the world to rework, while lighter settings are refreshed in
 * place. Forces are only summed up here and reach Bullet in the next fixed step.
 */
#include "engine/physics/rigid_body.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

RigidBody::RigidBody() = default;

// Copies settings only. The runtime, velocities and gathered forces stay behind, so the copy gets
// a Bullet body of its own when it is registered.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      interpolation_(o.interpolation_),
      detection_(o.detection_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      sleepLinear_(o.sleepLinear_),
      sleepAngular_(o.sleepAngular_),
      autoCenterOfMass_(o.autoCenterOfMass_),
      centerOfMass_(o.centerOfMass_) {}

RigidBody::~RigidBody() {
    // rt_ is already null if onOwnerDestroyed ran, so the world is not told twice.
    if (rt_) rt_->world->forgetBody(*this, true);
}

// Tells whether the body belongs in the world at this moment. An object waiting to be destroyed no
// longer counts, even if it is still active.
bool RigidBody::wanted() const {
    return rt_ && registered() && hasOwner() && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

void RigidBody::onRegistered() {
    WorldImpl& w = worldOf(*this);
    rt_ = std::make_unique<BodyRuntime>();
    rt_->world = &w;
    // Sequence numbers follow registration order and double as the id in the body's info.
    rt_->seq = w.nextSeq++;
    rt_->info.id = rt_->seq;
    // Bullet keeps the pointers to the motion state and the compound, so both live in BodyRuntime
    // beside the body. The mass of 0 is a placeholder; mass_ is not applied at this point.
    btRigidBody::btRigidBodyConstructionInfo ci(0, &rt_->motion, &rt_->compound);
    rt_->body = std::make_unique<btRigidBody>(ci);
    rt_->body->setUserPointer(&rt_->info);
    // Velocities set before registration were only stored and take effect here.
    rt_->body->setLinearVelocity(toBt(initialVelocity_));
    rt_->body->setAngularVelocity(toBt(initialAngularVelocity_));
    w.bodies.push_back(this);
    w.bodiesChanged();
    w.markBody(*this);
    w.markSubtreeColliders(gameObject());  // colliders that were static now move with this body
}

void RigidBody::onOwnerActivated() {
    if (rt_) rt_->world->markBody(*this);
}

// Marks the body just as activation does, since wanted() reads the active state afresh.
void RigidBody::onOwnerDeactivated() {
    if (rt_) rt_->world->markBody(*this);
}

void RigidBody::onOwnerDestroyed() {
    if (!rt_) return;
    rt_->world->forgetBody(*this, false);
    // From here on the getters use their fallbacks and the destructor has nothing left to undo.
    rt_.reset();
}

// Structural changes mark the body even while it is outside the world. Other changes are pushed
// only when it is inside; otherwise the value just waits in its field.
void RigidBody::settingsChanged(bool structural) {
    if (!rt_) return;
    if (structural) rt_->world->markBody(*this);
    else if (rt_->inWorld) rt_->world->refreshSettings(*this);
}

void RigidBody::setMass(float kg) {
    // Bullet treats mass 0 as a static body, so setMass(0) stores 1e-6 instead.
    mass_ = std::max(kg, 1e-6f);
    settingsChanged(false);
}

void RigidBody::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    settingsChanged(false);
}

void RigidBody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    settingsChanged(false);
}

void RigidBody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    settingsChanged(false);
    // A sleeping body would not react to the new setting until something else woke it.
    wakeUp();
}

void RigidBody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    settingsChanged(true);
}

void RigidBody::setConstraints(unsigned flags) {
    // Drops bits that are not constraint flags.
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    settingsChanged(false);
}

void RigidBody::setFreezeRotation(bool on) {
    // Touches the rotation flags only, so frozen position axes stay frozen.
    setConstraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void RigidBody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    settingsChanged(false);
}

// Only stored: the limit is applied when spin is clamped after each step, so Bullet needs no
// update.
void RigidBody::setMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(w, 0.0f); }

void RigidBody::setSleepThresholds(float linear, float angular) {
    sleepLinear_ = std::max(linear, 0.0f);
    sleepAngular_ = std::max(angular, 0.0f);
    settingsChanged(false);
}

// In automatic mode the value comes from the runtime and is zero before registration.
Vec3 RigidBody::centerOfMass() const {
    if (!autoCenterOfMass_) return centerOfMass_;
    return rt_ ? rt_->com : Vec3(0);
}

void RigidBody::setCenterOfMass(const Vec3& local) {
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    // Structural because Bullet places a body's origin at its centre of mass, so the shapes have
    // to shift around it.
    settingsChanged(true);
}

void RigidBody::resetCenterOfMass() {
    autoCenterOfMass_ = true;
    settingsChanged(true);
}

Vec3 RigidBody::velocity() const { return rt_ ? toVec(rt_->body->getLinearVelocity()) : initialVelocity_; }

void RigidBody::setVelocity(const Vec3& v) {
    if (!rt_) {
        initialVelocity_ = v;
        return;
    }
    rt_->body->setLinearVelocity(toBt(v));
    // Setting a zero velocity does not wake a sleeping body.
    if (v != Vec3(0)) rt_->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return rt_ ? toVec(rt_->body->getAngularVelocity()) : initialAngularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (!rt_) {
        initialAngularVelocity_ = w;
        return;
    }
    rt_->body->setAngularVelocity(toBt(w));
    if (w != Vec3(0)) rt_->body->activate(true);
}

Vec3 RigidBody::position() const {
    if (!rt_ || !rt_->inWorld) return hasOwner() ? transform().position() : Vec3(0);
    const btTransform& t = rt_->body->getCenterOfMassTransform();
    // Bullet tracks the centre of mass, so the rotated offset is taken off to get the object's
    // origin. With com (0, 1, 0) and the centre at (0, 5, 0), an upright body is at (0, 4, 0);
    // upside down it is at (0, 6, 0).
    return toVec(t.getOrigin()) - toQuat(t.getRotation()) * rt_->com;
}

Quat RigidBody::rotation() const {
    if (!rt_ || !rt_->inWorld) return hasOwner() ? transform().rotation() : quatIdentity();
    return toQuat(rt_->body->getCenterOfMassTransform().getRotation());
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (rt_ && rt_->inWorld) return toVec(rt_->body->getCenterOfMassTransform().getOrigin());
    if (!hasOwner()) return centerOfMass();
    return transform().position() + transform().rotation() * centerOfMass();
}

Vec3 RigidBody::pointVelocity(const Vec3& p) const {
    // Linear velocity plus spin cross arm: spin (0, 2, 0) at 1 m along x from the centre adds (0,
    // 0, -2).
    return velocity() + glm::cross(angularVelocity(), p - worldCenterOfMass());
}

bool RigidBody::isSleeping() const {
    return rt_ && rt_->inWorld && rt_->body->getActivationState() == ISLAND_SLEEPING;
}

// Velocities are zeroed first, so the body does not carry on with its old motion when it wakes.
void RigidBody::sleep() {
    if (!rt_ || isKinematic_) return;
    rt_->body->setLinearVelocity(btVector3(0, 0, 0));
    rt_->body->setAngularVelocity(btVector3(0, 0, 0));
    rt_->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (rt_ && !isKinematic_) rt_->body->activate(true);
}

// Forces and impulses are summed separately because a force acts over the step while an impulse
// acts at once. The mass-free modes multiply by the mass at the time of the call: acceleration 3
// on 2 kg adds a force of 6. Kinematic bodies ignore all modes.
void RigidBody::addForce(const Vec3& f, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += f; break;
        case ForceMode::Acceleration: pendingForce_ += f * mass_; break;
        case ForceMode::Impulse: pendingImpulse_ += f; break;
        case ForceMode::VelocityChange: pendingImpulse_ += f * mass_; break;
    }
}

void RigidBody::addRelativeForce(const Vec3& f, ForceMode mode) { addForce(rotation() * f, mode); }

void RigidBody::addTorque(const Vec3& t, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += t; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += t; break;
        // The mass-free modes change the spin directly.
        case ForceMode::Acceleration: pendingAngularVelocity_ += t * Time::fixedDeltaTime(); break;
        case ForceMode::VelocityChange: pendingAngularVelocity_ += t; break;
    }
}

void RigidBody::addRelativeTorque(const Vec3& t, ForceMode mode) { addTorque(rotation() * t, mode); }

void RigidBody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (isKinematic_) return;
    addForce(f, mode);
    // The arm is measured from the centre of mass, so a force whose line passes through it adds no
    // torque.
    const Vec3 r = p - worldCenterOfMass();
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += glm::cross(r, f); break;
        case ForceMode::Acceleration: pendingTorque_ += glm::cross(r, f * mass_); break;
        case ForceMode::Impulse: pendingAngularImpulse_ += glm::cross(r, f); break;
        case ForceMode::VelocityChange: pendingAngularImpulse_ += glm::cross(r, f * mass_); break;
    }
}

// The push fades linearly with distance: force 100 with radius 10 at 4 m gives 60. A radius of
// zero or less means full strength at any distance. It acts on the centre of mass and so adds no
// spin.
void RigidBody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier, ForceMode mode) {
    if (isKinematic_) return;
    const Vec3 com = worldCenterOfMass();
    const float dist = glm::length(com - position);
    if (radius > 0 && dist >= radius) return;
    const float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // Lowering the origin tilts the push upwards, while the falloff still uses the real distance.
    const Vec3 from = position - Vec3(0, upwardsModifier, 0);
    Vec3 dir = com - from;
    const float len = glm::length(dir);
    // Straight up when the centre of mass coincides with the lowered origin and no direction can
    // be derived.
    dir = len > 1e-6f ? dir / len : kUp;
    addForce(dir * (force * falloff), mode);
}

// A kinematic body only remembers the target, which the world picks up later; a second call before
// that replaces it. Other bodies are teleported through their Transform.
void RigidBody::movePosition(const Vec3& p) {
    if (isKinematic_ && rt_) {
        rt_->movePos = p;
        rt_->movePosPending = true;
    } else if (hasOwner()) {
        transform().setPosition(p);
    }
}

void RigidBody::moveRotation(const Quat& q) {
    if (isKinematic_ && rt_) {
        rt_->moveRot = glm::normalize(q);
        rt_->moveRotPending = true;
    } else if (hasOwner()) {
        transform().setRotation(q);
    }
}

// Blends the poses of the last two steps: moving from 0 to 2 m at a fraction of 0.25 gives 0.5 m.
// The clamp keeps the result between them, so it never runs ahead of the simulation.
Vec3 RigidBody::interpolatedPosition() const {
    if (!rt_ || !rt_->inWorld || interpolation_ == RigidbodyInterpolation::None) return position();
    return lerp(rt_->prevPos, rt_->curPos, clamp01(Time::fixedInterpolation()));
}

Quat RigidBody::interpolatedRotation() const {
    if (!rt_ || !rt_->inWorld || interpolation_ == RigidbodyInterpolation::None) return rotation();
    return slerp(rt_->prevRot, rt_->curRot, clamp01(Time::fixedInterpolation()));
}

// The pointer is owned by the runtime and must not be kept beyond the destruction of the owner.
btRigidBody* RigidBody::bulletBody() const { return rt_ ? rt_->body.get() : nullptr; }

bool RigidBody::inWorld() const { return rt_ && rt_->inWorld; }

}  // namespace engine
