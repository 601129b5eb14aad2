#pragma once
// Internal state of PhysicsWorld, shared by the physics module's .cpp files.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/pair_map.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine::physics_detail {

enum class Kind : std::uint8_t { Static, Kinematic, Dynamic };

// What a btCollisionObject stands for; it is the object's user pointer.
struct ObjectInfo {
    std::uint32_t id = 0;                              // stable and increasing: pair keys and order
    RigidBody* body = nullptr;                         // the body it moves with
    Collider* collider = nullptr;                      // its single collider (null: see children)
    const std::vector<Collider*>* children = nullptr;  // compound child index -> collider
    int layer = 0;
    Kind kind = Kind::Static;
    bool trigger = false;
    bool solid = false;  // has a shape that can touch anything
};

inline ObjectInfo* infoOf(const btCollisionObject* obj) {
    return obj ? static_cast<ObjectInfo*>(obj->getUserPointer()) : nullptr;
}

// Kinematic bodies read their pose from here each step (Bullet's way);
// dynamic poses are read straight from the body after the step.
class MotionState : public btMotionState {
public:
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

struct WorldImpl;

struct ColliderRuntime {
    WorldImpl* world = nullptr;
    Transform* tr = nullptr;     // its object's transform (stable for the component's life)
    std::uint32_t seq = 0;
    std::unique_ptr<btCollisionShape> shape;
    Vec3 shapeScale{1, 1, 1};   // the world scale the shape was built for
    bool shapeDirty = true;
    // Its own Bullet object: a static collider, or a trigger that follows its body.
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    bool objectInWorld = false;
    bool isStatic = false;       // in WorldImpl::statics
    RigidBody* owner = nullptr;  // body it belongs to (as a solid or a trigger)
    bool inBody = false;         // a solid part of its owner's shape in the world
    Vec3 relPos{0, 0, 0};        // shape pose in the owner's object frame
    Quat relRot{1, 0, 0, 0};
    std::uint64_t stamp = 0;     // Transform change stamp last read
    bool dirty = false;
    bool warnedStaticOnly = false;
};

struct BodyRuntime {
    WorldImpl* world = nullptr;
    std::uint32_t seq = 0;
    MotionState motion;
    btCompoundShape compound{false, 0};
    std::unique_ptr<btRigidBody> body;
    ObjectInfo info;
    std::vector<Collider*> attached;   // colliders that move with the body
    std::vector<Collider*> children;   // compound child index -> collider
    Collider* direct = nullptr;        // the one solid used as the body's shape itself
    bool inWorld = false;
    bool dirty = false;
    Vec3 com{0, 0, 0};                 // centre of mass in the object frame
    Vec3 builtScale{1, 1, 1};
    std::uint64_t stamp = 0;           // Transform change stamp as last written or read
    Vec3 prevPos{0, 0, 0}, curPos{0, 0, 0};
    Quat prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    Vec3 preVelocity{0, 0, 0};
    bool movePosPending = false, moveRotPending = false;
    Vec3 movePos{0, 0, 0};
    Quat moveRot{1, 0, 0, 0};
    bool movedByMove = false;          // write the kinematic pose back after the step
    bool wasActive = false;
    bool builtKinematic = false;
};

struct JointRuntime {
    WorldImpl* world = nullptr;
    std::uint32_t seq = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback{};
    btVector3 anchorInA{0, 0, 0};   // joint point in A's centre-of-mass frame
    RigidBody* bodyA = nullptr;
    RigidBody* bodyB = nullptr;
    bool inWorld = false;
    bool dirty = false;
    bool frameBKnown = false;
    bool hadBody = false;           // last built against a connected body
    Quat connectedRot{1, 0, 0, 0};  // joint frame in B's object frame (world without B), taken once
};

// A contact between two Bullet objects, kept from step to step.
struct PairState {
    const btCollisionObject* objA = nullptr;  // A has the lower id
    const btCollisionObject* objB = nullptr;
    Collider* colA = nullptr;
    Collider* colB = nullptr;
    std::weak_ptr<LifeToken> lifeA, lifeB;
    bool trigger = false;
    bool dead = false;  // a side left the world; no exit from the scan
};

// One manifold scan's view of a pair.
struct ScanState {
    const btCollisionObject* objA = nullptr;
    const btCollisionObject* objB = nullptr;
    float minDistance = 1e30f;
    const btPersistentManifold* manifold = nullptr;  // first one with a penetrating point
    const btPersistentManifold* nearest = nullptr;   // the one with the closest point
    float nearestDistance = 1e30f;
};

enum class EventKind : std::uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};

inline bool isExit(EventKind k) { return k == EventKind::TriggerExit || k == EventKind::CollisionExit; }

struct PhysicsEvent {
    EventKind kind = EventKind::TriggerEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::weak_ptr<LifeToken> lifeA, lifeB;
    // Collision data seen from A (normals from B towards A).
    Collision fromA;
    // Exits only: the bodies as they were while touching; a leaving collider
    // is no longer attached to its body when the exit is delivered.
    RigidBody* bodyA = nullptr;
    RigidBody* bodyB = nullptr;
    std::weak_ptr<LifeToken> bodyLifeA, bodyLifeB;
};

struct BrokenJoint {
    Joint* joint;
    std::weak_ptr<LifeToken> life;
    float force;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<std::uint32_t, 32>& matrix) : matrix_(&matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    bool allowed(const ObjectInfo& a, const ObjectInfo& b) const;

private:
    const std::array<std::uint32_t, 32>* matrix_;
};

struct StepHookEntry {
    PhysicsWorld::HookId id;
    PhysicsWorld::StepHook fn;
};

struct WorldImpl {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();

    PhysicsWorld* self;
    std::array<std::uint32_t, 32> collide;  // row per layer: the layers it collides with
    std::array<std::string, 32> layerNames;
    bool queriesHitTriggers = true;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter{collide};

    // Registered components, in registration order.
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<Collider*> statics;  // colliders whose own static object is in the world
    // The bodies in Bullet's world, in the order of `bodies`: what the
    // per-step walks go through, so the bodies of a scene's inactive objects
    // cost nothing per step. Remade when a body enters or leaves the world.
    const std::vector<RigidBody*>& bodiesInWorld();
    void bodiesChanged() { bodiesInWorldStale = true; }
    std::vector<RigidBody*> inWorld;
    bool bodiesInWorldStale = true;
    std::vector<Collider*> dirtyColliders;
    std::vector<RigidBody*> dirtyBodies;
    std::vector<Joint*> dirtyJoints;
    std::uint32_t nextSeq = 1;
    bool matrixChanged = false;

    std::vector<StepHookEntry> preHooks, postHooks;
    PhysicsWorld::HookId nextHook = 0;
    bool stepping = false;      // inside stepSimulation or the hooks around it
    bool syncing = false;
    bool aabbsStale = false;    // bodies moved since Bullet last computed their boxes
    bool delivering = false;    // inside the callback pass
    bool tearingDown = false;   // a scene is being replaced
    bool destroyStep = false;   // between render and the end of the frame: the engine's destroys
    std::uint64_t steps = 0;
    float lastDt = 0.02f;

    PairMap<PairState> pairs, nextPairs;
    PairMap<ScanState> scan;
    std::vector<PhysicsEvent> events;
    std::vector<PhysicsEvent> exits;  // exits of pairs whose collider or body left the world
    std::vector<BrokenJoint> broken;

    // world_sync.cpp
    void sync();
    void markCollider(Collider& c);
    void markBody(RigidBody& b);
    void markJoint(Joint& j);
    void markSubtreeColliders(GameObject& root);
    // Destroyed: out of every list and out of Bullet now.
    void forgetCollider(Collider& c, bool fromDestructor);
    void forgetBody(RigidBody& b, bool fromDestructor);
    void forgetJoint(Joint& j);
    void unbuildBody(RigidBody& b);       // out of the world, shape references dropped
    void refreshSettings(RigidBody& b);   // the non-structural settings onto the Bullet body
    RigidBody* findOwner(Collider& c) const;
    void markJointsOf(const RigidBody& b);
    void resetForReplay();
    std::uint32_t groupOf(int layer) const;
    int maskOf(int layer) const;
    void addObject(btCollisionObject& obj, const ObjectInfo& info);
    void addBody(BodyRuntime& rt);
    void detachCollider(Collider& c, bool leaving);
    void removeBodyFromWorld(RigidBody& b, bool leaving);
    void removeJointFromWorld(Joint& j);
    void buildCollider(Collider& c);
    void buildBody(RigidBody& b);
    void buildJoint(Joint& j);
    void pushTransforms();
    void prepareStep(float dt);
    void afterStep(float dt);
    void updateFollowers(BodyRuntime& rt);
    void readdAll();

    // contact_tracker.cpp
    void scanContacts();
    void deliverEvents();
    void flushExits();
    void flushCollisionExitsNow();                     // a side is being destroyed
    void objectLeaving(const btCollisionObject* obj);  // every pair of obj ends
    void colliderLeaving(Collider& c);                 // pairs recorded with c end
    void pairLeaving(PairState& p);
    void dropContacts();
};

WorldImpl* currentImpl();                 // of the running Application, null when none exists
WorldImpl& worldOf(const Component& c);   // of the running Application, made on first use

// Calls fn(script) for every registered script on obj if obj is active.
// Indexed, so scripts added by a callback are safe (they wait for the next event).
template <class F>
void forEachScript(GameObject& obj, const char* what, F&& fn) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    const auto& comps = obj.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Script* s = comps[i]->asScript();
        if (!s || !s->registered()) continue;
        guarded({*s, what}, [&] { fn(*s); });
        if (!obj.activeInHierarchy()) return;
    }
}

}  // namespace engine::physics_detail
