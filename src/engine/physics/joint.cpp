/*
 * Keeps a joint's settings and its tie to the physics world, and builds the Bullet constraint for
 * each kind. Registering creates the runtime record and queues the joint. From then on a setter
 * stores its value and calls changed(), which takes the joint out of the world and marks it to be
 * made again; before that, setters only store. createConstraint is handed finished frames and adds
 * what is particular to its kind.
 */
#include "engine/physics/joint.hpp"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

Joint::Joint() = default;

// Runtime, configured_ and broken_ are left at their defaults, so a copy of a broken joint starts
// whole and, with autoConfigure_ on, has its connected anchor taken anew.
Joint::Joint(const Joint& o)
    : Component(o),
      connectedBody_(o.connectedBody_),
      anchor_(o.anchor_),
      connectedAnchor_(o.connectedAnchor_),
      autoConfigure_(o.autoConfigure_),
      breakForce_(o.breakForce_),
      breakTorque_(o.breakTorque_),
      enableCollision_(o.enableCollision_) {}

Joint::~Joint() {
    // rt_ is already null if the joint was never registered or onOwnerDestroyed() has run, so the
    // world is told once at most.
    if (rt_) rt_->world->forgetJoint(*this);
}

bool Joint::wanted() const {
    return !broken_ && rt_ && registered() && hasOwner() && gameObject().activeInHierarchy() &&
           !gameObject().destroyPending();
}

void Joint::onRegistered() {
    WorldImpl& w = worldOf(*this);
    rt_ = std::make_unique<JointRuntime>();
    rt_->world = &w;
    rt_->seq = w.nextSeq++;
    // The world holds a raw pointer, so forgetJoint() must run before this object goes away.
    w.joints.push_back(this);
    w.markJoint(*this);
}

void Joint::onOwnerActivated() { changed(); }
void Joint::onOwnerDeactivated() { changed(); }

void Joint::onOwnerDestroyed() {
    if (!rt_) return;
    rt_->world->forgetJoint(*this);
    rt_.reset();
}

void Joint::changed() {
    if (!rt_) return;
    rt_->world->removeJointFromWorld(*this);
    rt_->world->markJoint(*this);
}

void Joint::setConnectedBody(Ref<RigidBody> body) {
    connectedBody_ = std::move(body);
    configured_ = false;  // the anchor is taken afresh against the new body
    if (rt_) rt_->frameBKnown = false;
    changed();
}

void Joint::setAnchor(const Vec3& p) {
    anchor_ = p;
    configured_ = false;
    if (rt_) rt_->frameBKnown = false;
    changed();
}

void Joint::setConnectedAnchor(const Vec3& p) {
    connectedAnchor_ = p;
    // Marks the given anchor as settled; a later setAnchor() or setConnectedBody() clears the mark
    // again.
    configured_ = true;
    changed();
}

void Joint::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    changed();
}

void Joint::setBreakForce(float n) {
    breakForce_ = n;
    changed();
}

void Joint::setBreakTorque(float nm) {
    breakTorque_ = nm;
    changed();
}

void Joint::setEnableCollision(bool on) {
    enableCollision_ = on;
    changed();
}

Vec3 Joint::currentForce() const {
    if (!rt_ || !rt_->constraint || !rt_->constraint->getJointFeedback()) return Vec3(0);
    return toVec(rt_->feedback.m_appliedForceBodyA);
}

btTypedConstraint* Joint::bulletConstraint() const { return rt_ && rt_->inWorld ? rt_->constraint.get() : nullptr; }

// ---------------------------------------------------------------- kinds

std::unique_ptr<btTypedConstraint> FixedJoint::createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

void HingeJoint::setAxis(const Vec3& axis) {
    // A near-zero axis has no direction to normalize; the previous one stays.
    if (glm::length(axis) < 1e-6f) return;
    axis_ = glm::normalize(axis);
    changed();
}

void HingeJoint::setLimits(float minDegrees, float maxDegrees) {
    // Either order works: setLimits(30, -10) stores -10 and 30.
    minAngle_ = std::min(minDegrees, maxDegrees);
    maxAngle_ = std::max(minDegrees, maxDegrees);
    useLimits_ = true;
    changed();
}

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    changed();
}

// Shortest turn taking x onto the axis; for axis (0, 1, 0) that is 90 degrees about z.
Quat HingeJoint::axisFrame() const { return glm::rotation(Vec3(1, 0, 0), axis_); }

float HingeJoint::angle() const {
    // The cast relies on createConstraint() below making a btHingeConstraint.
    auto* hinge = static_cast<btHingeConstraint*>(bulletConstraint());
    return hinge ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) const {
    // Bullet hinges turn about their frames' z axis; ours is the frame's x.
    const btTransform zToX(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    // Multiplying on the right turns each frame about its own y, so its new z lies along the old x
    // while the origin stays put.
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * zToX, frameB * zToX);
    if (useLimits_) hinge->setLimit(glm::radians(minAngle_), glm::radians(maxAngle_));
    return hinge;
}

std::unique_ptr<btTypedConstraint> BallJoint::createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                               const btTransform& frameB) const {
    return std::make_unique<btPoint2PointConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin());
}

}  // namespace engine
