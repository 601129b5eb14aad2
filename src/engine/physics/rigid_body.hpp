#pragma once
// A body moved by the physics step. Its colliders are those on its object and
// on child objects without a body of their own (several become one compound).
// Units: metres, kilograms, seconds, radians for angular values.
//
// The component is copyable: a copy carries the settings (not the velocity)
// and makes its own Bullet body when it is registered. The Bullet body lives
// from registration until the component is destroyed; it is in the dynamics
// world while the object is active (after the next PhysicsWorld::sync(), which
// every fixed step and every query runs first).
//
// Dynamic bodies write their pose into their Transform after each step;
// setting the Transform of a dynamic body teleports it (velocity kept). A
// kinematic body follows its Transform (or movePosition/moveRotation) and
// pushes dynamic bodies aside. Nest no body under another body's object.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class btRigidBody;

namespace engine {

enum class ForceMode {
    Force,           // N, spread over the next fixed step
    Acceleration,    // m/s², over the next fixed step, mass ignored
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

enum class RigidbodyInterpolation { None, Interpolate };

// Continuous sweeps a small fast body between steps so it cannot pass
// through thin walls (Bullet's CCD motion threshold and swept sphere).
enum class CollisionDetectionMode { Discrete, Continuous };

// Freeze flags (bit values as in the usual engines); world axes.
namespace RigidbodyConstraints {
inline constexpr unsigned None = 0;
inline constexpr unsigned FreezePositionX = 1u << 1;
inline constexpr unsigned FreezePositionY = 1u << 2;
inline constexpr unsigned FreezePositionZ = 1u << 3;
inline constexpr unsigned FreezeRotationX = 1u << 4;
inline constexpr unsigned FreezeRotationY = 1u << 5;
inline constexpr unsigned FreezeRotationZ = 1u << 6;
inline constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

namespace physics_detail {
struct BodyRuntime;
struct WorldImpl;
}

class RigidBody : public Component {
public:
    RigidBody();
    RigidBody(const RigidBody& other);  // settings only
    RigidBody& operator=(const RigidBody&) = delete;
    ~RigidBody() override;

    // ---- settings
    float mass() const { return mass_; }
    void setMass(float kg);                      // clamped to >= 1e-6
    // Linear damping as in the usual engines: v *= 1 / (1 + drag * dt) per step.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Switchable at run time; a kinematic body keeps its place until moved.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned flags);         // RigidbodyConstraints bits
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
    void setFreezeRotation(bool on);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    // Spin is clamped to this after every step (rad/s; 7 as in the usual engines).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radPerSecond);
    // Below both speeds for two seconds the body may fall asleep (m/s, rad/s).
    float sleepLinearThreshold() const { return sleepLinear_; }
    float sleepAngularThreshold() const { return sleepAngular_; }
    void setSleepThresholds(float linear, float angular);
    // Centre of mass in the object's frame (metres, unscaled axes). By default
    // it is the volume-weighted centre of the colliders.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    void resetCenterOfMass();
    bool automaticCenterOfMass() const { return autoCenterOfMass_; }

    // ---- state
    Vec3 velocity() const;                       // m/s, world
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;                // rad/s, world
    void setAngularVelocity(const Vec3& w);
    Vec3 position() const;                       // the object's world position as physics holds it
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;
    Vec3 pointVelocity(const Vec3& worldPoint) const;  // m/s
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // ---- forces: gathered and handed to the solver at the next fixed step.
    // Ignored by kinematic bodies.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);  // N·m (or the mode's unit) about world axes
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push of `force` away from `position` towards the centre of mass,
    // falling off linearly to nothing at `radius` (0: no fall-off); by default
    // a force for one fixed step. upwardsModifier lowers the apparent centre
    // of the blast by that many metres, so the push lifts the body. A body
    // farther than radius is not touched; one at the very centre is pushed up.
    void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // ---- kinematic moves: the body travels there during the next step
    // (pushing dynamic bodies); a dynamic body is teleported instead.
    void movePosition(const Vec3& worldPosition);
    void moveRotation(const Quat& worldRotation);

    // ---- rendering: the pose between the last two steps at Time::fixedInterpolation().
    Vec3 interpolatedPosition() const;
    Quat interpolatedRotation() const;

    // ---- Bullet access (for the vehicle package and other engine layers).
    // Owned by this component; non-null from registration until destruction,
    // the same object all that time (rebuilds keep it, and keep a
    // DISABLE_DEACTIVATION set on it). Its world transform is at the centre
    // of mass, not at the object's origin. Dynamic bodies have no motion
    // state. Remove your actions/constraints on it before it is destroyed.
    btRigidBody* bulletBody() const;
    bool inWorld() const;

    // Engine use.
    void onRegistered() override;
    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;
    physics_detail::BodyRuntime* runtime() const { return rt_.get(); }
    bool wanted() const;  // registered, object active and alive

private:
    void settingsChanged(bool structural);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    unsigned constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    float maxAngularVelocity_ = 7;
    float sleepLinear_ = 0.05f;
    float sleepAngular_ = 0.05f;
    bool autoCenterOfMass_ = true;
    Vec3 centerOfMass_{0, 0, 0};
    // Before registration: what the Bullet body starts with.
    Vec3 initialVelocity_{0, 0, 0};
    Vec3 initialAngularVelocity_{0, 0, 0};

    // Gathered until the next fixed step (world units; see addForce).
    Vec3 pendingForce_{0, 0, 0};             // N
    Vec3 pendingImpulse_{0, 0, 0};           // N·s
    Vec3 pendingTorque_{0, 0, 0};            // N·m
    Vec3 pendingAngularImpulse_{0, 0, 0};    // N·m·s
    Vec3 pendingAngularVelocity_{0, 0, 0};   // rad/s added directly (mass-free modes)

    std::unique_ptr<physics_detail::BodyRuntime> rt_;
    friend struct physics_detail::WorldImpl;
};

}  // namespace engine
