#pragma once
// The physics of one Application: a btDiscreteDynamicsWorld (gravity
// (0, -9.81, 0), btDbvtBroadphase, sequential-impulse solver) stepped once
// per engine fixed step (0.02 s) with exactly one substep. Time scale 0 runs
// no fixed steps, so nothing moves.
//
// One fixed step (onFixedStep), in order:
//   1. sync: components added, switched or changed since the last step enter
//      Bullet; Transform changes (teleports, moved statics, kinematic targets)
//      are pushed
//   2. pre-step hooks
//   3. forces gathered by RigidBody (also those added by the hooks) go to
//      Bullet; stepSimulation(dt, 0): Bullet actions (btActionInterface, e.g.
//      btRaycastVehicle via dynamicsWorld().addAction) run inside it
//   4. dynamic bodies' poses are written to their Transforms (the previous
//      pose is kept for RigidBody::interpolatedPosition); spin is clamped
//   5. post-step hooks
//   6. contacts are read from the dispatcher's manifolds, one entry per pair
//      of Bullet objects; an entry starts when a point penetrates (distance
//      < 0) and lasts while a point stays within 1 cm, so resting contacts do
//      not flicker. Broken joints are collected.
//   7. callbacks, after Bullet is done: onTriggerEnter/Stay/Exit and
//      onCollisionEnter/Stay/Exit to the scripts of both colliders' objects
//      and, for a collider on a child of a body, of the body's object too;
//      then onJointBreak. Only objects active in the hierarchy are called
//      (disabled scripts are, so they can enable themselves). A pair hears
//      enter on its first step, stay on every later step it still touches
//      and exit once on the first step it does not.
//
// Leaving the world: a collider that is disabled, or whose object (or body's
// object) is deactivated, leaves the world at once. Its contacts end with
// onTriggerExit / onCollisionExit to the scripts still active (so the other
// side hears it), delivered at the next safe point: right after the current
// callback pass, at the next fixed step, or at the end of the frame.
// Destroyed objects leave the world at the end of the frame (destroy is
// deferred by the engine): the other side of a collision hears its exit
// then, while the destroyed side still exists; trigger contacts of a
// destroyed collider end without an exit. Coming back is a new enter.
// Nothing is delivered while a scene or the application is torn down.
//
// For engine layers built on Bullet (the vehicle package): dynamicsWorld()
// is the live world; add btActionInterface objects to it, or use the step
// hooks. Bullet objects carry: broadphase proxy group = 1 << layer, mask =
// the layers that layer collides with; triggers have CF_NO_CONTACT_RESPONSE
// and are never children of a body's compound (each trigger is its own
// btCollisionObject). bodyOf/colliderOf map Bullet objects back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class RigidBody;
class Collider;
class Joint;

namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::physics; }
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running Application's world, made on first use.
    static PhysicsWorld& current();

    // The live Bullet world, owned here. Do not add or remove our components'
    // objects yourself; actions and your own constraints are fine.
    btDiscreteDynamicsWorld& dynamicsWorld();

    // Hooks that run inside every fixed step (dt in seconds), before and
    // after stepSimulation. Hooks may be added or removed from a hook.
    using StepHook = std::function<void(float dt)>;
    using HookId = std::uint64_t;
    HookId addPreStepHook(StepHook hook);
    HookId addPostStepHook(StepHook hook);
    void removeStepHook(HookId id);

    // Brings Bullet up to date with the scene now (see step 1 above).
    void sync();
    // Empties Bullet's caches (pairs, broadphase pool, solver) and re-adds
    // every object in registration order, so that the next steps are as in a
    // fresh world holding the same objects. Runs by itself after each scene load.
    void resetForReplay();

    std::uint64_t stepCount() const;
    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Layer collision matrix.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    std::uint32_t collisionMask(int layer) const;  // layers that layer collides with
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool on);

    // Layer names (see LayerMask).
    const std::string& layerName(int layer) const;
    bool setLayerName(int layer, std::string name);
    int layerIndex(std::string_view name) const;

    // Bullet objects back to components; null for objects not ours.
    static RigidBody* bodyOf(const btCollisionObject* obj);
    // The collider of a Bullet object; childIndex picks the child of a
    // body's compound shape (the index Bullet reports in contacts and ray hits).
    static Collider* colliderOf(const btCollisionObject* obj, int childIndex = -1);
    static bool isTrigger(const btCollisionObject* obj);

    // Subsystem hooks.
    void onFixedStep(float dt) override;
    void onRender() override;  // the frame's destroys follow
    void onEndOfFrame() override;
    void onSceneChanging(Scene& old) override;
    void onSceneLoaded(Scene& scene) override;

    // Engine use (components).
    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
