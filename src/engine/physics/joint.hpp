#pragma once
// Joints between the body on the joint's object and `connectedBody` (none:
// the world; if the connected body is destroyed the joint holds on to the
// world where it stands). The joint's object must carry a RigidBody. Anchors are in the
// object's local frame (metres); the connected anchor is taken, once, from
// where the two bodies are when the joint is first made, so the joint holds
// the bodies as they stand (unless autoConfigureConnectedAnchor is cleared).
//
// Breaking: after each fixed step a breakable joint compares the force (N)
// and the torque about its anchor (N·m) it needed in that step with
// breakForce and breakTorque. Above either it breaks: it is removed from the
// world, onJointBreak(force) reaches the scripts of its object once (force:
// the constraint force of the breaking step, N), and the component is
// destroyed at the end of the frame.
//
// Copyable; a copy builds its own constraint. Settings take effect at the
// next physics sync (changing one rebuilds the constraint).
#include <limits>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class RigidBody;

namespace physics_detail {
struct JointRuntime;
}

class Joint : public Component {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Joint();
    Joint(const Joint& other);
    Joint& operator=(const Joint&) = delete;
    ~Joint() override;

    const Ref<RigidBody>& connectedBody() const { return connectedBody_; }
    void setConnectedBody(Ref<RigidBody> body);
    const Vec3& anchor() const { return anchor_; }
    void setAnchor(const Vec3& local);
    // In the connected body's object frame, or world space with no connected body.
    const Vec3& connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const Vec3& p);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);
    float breakForce() const { return breakForce_; }      // N
    void setBreakForce(float n);
    float breakTorque() const { return breakTorque_; }    // N·m
    void setBreakTorque(float nm);
    // Whether the two bodies still collide with each other (default: no).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    bool broken() const { return broken_; }
    // Constraint force on this object's body in the last step (N); zero for
    // unbreakable joints, which do not measure it.
    Vec3 currentForce() const;
    // The Bullet constraint while it is in the world, else null. Owned here.
    btTypedConstraint* bulletConstraint() const;

    // Engine use.
    // frameA/frameB: the joint frame in each body's centre-of-mass frame.
    virtual std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                                const btTransform& frameB) const = 0;
    // The joint frame's rotation in this object's frame (x: the main axis).
    virtual Quat axisFrame() const { return quatIdentity(); }
    void onRegistered() override;
    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;
    physics_detail::JointRuntime* runtime() const { return rt_.get(); }
    bool wanted() const;
    void markBroken() { broken_ = true; }
    // Where the connected anchor was configured to, once; engine use.
    void storeConfiguredAnchor(const Vec3& p) { connectedAnchor_ = p; configured_ = true; }
    void clearConfiguredAnchor() { configured_ = false; }
    bool configured() const { return configured_ || !autoConfigure_; }

protected:
    void changed();

private:
    Ref<RigidBody> connectedBody_;
    Vec3 anchor_{0, 0, 0};
    Vec3 connectedAnchor_{0, 0, 0};
    bool autoConfigure_ = true;
    bool configured_ = false;
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;
    bool enableCollision_ = false;
    bool broken_ = false;
    std::unique_ptr<physics_detail::JointRuntime> rt_;
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

// Turns about `axis` (object-local) through the anchor, optionally limited.
class HingeJoint : public Joint {
public:
    const Vec3& axis() const { return axis_; }
    void setAxis(const Vec3& localAxis);
    bool useLimits() const { return useLimits_; }
    float minAngle() const { return minAngle_; }  // degrees
    float maxAngle() const { return maxAngle_; }
    void setLimits(float minDegrees, float maxDegrees);  // also turns limits on
    void setUseLimits(bool on);
    // Current angle about the axis, degrees; 0 when not in the world.
    float angle() const;

    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) const override;
    Quat axisFrame() const override;

private:
    Vec3 axis_{1, 0, 0};
    bool useLimits_ = false;
    float minAngle_ = 0;
    float maxAngle_ = 0;
};

// A ball-and-socket point: the anchors stay together, any rotation is free.
class BallJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

}  // namespace engine
