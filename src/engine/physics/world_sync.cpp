// Bringing Bullet up to date with the scene: components entering and leaving
// the world, bodies (re)built, Transform changes pushed, and the pose
// write-back after each step.
#include <algorithm>
#include <cmath>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine::physics_detail {
namespace {

// Sizes are compared and shapes built without sign, so mirroring an object (scale 2 to -2) causes
// no rebuild. Positions still use the signed scale, in relativePose and staticPose.
Vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Exact comparison, no tolerance: even a last-bit difference counts as a change. That works
// because relativePose repeats the same arithmetic on unchanged local values and so gives
// identical bits.
bool sameVec(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// A quaternion and its negative count as different although they are the same rotation; the price
// is one needless pose update.
bool sameQuat(const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Pose of a collider's shape in the frame of `top` (position and rotation of
// top's object; top's scale applied), composed from local values so that a
// moved body does not change it by rounding.
void relativePose(const Collider& c, const Transform& top, Vec3& pos, Quat& rot) {
    Vec3 v = c.center();
    Quat r = quatIdentity();
    // Climbs from the collider's object up to, but not including, `top`, so top's position and
    // rotation never enter. Example without rotation: centre (1,0,0), child scale 2 and local
    // position (0,3,0) give (2,3,0); a top scale of 2 then makes it (4,6,0).
    for (const Transform* t = &c.transform(); t && t != &top; t = t->parent()) {
        v = t->localPosition() + t->localRotation() * (t->localScale() * v);
        r = t->localRotation() * r;
    }
    pos = top.lossyScale() * v;
    rot = r;
}

// Bullet's damping d gives v *= (1 - d)^dt; the usual engines' drag gives
// v *= 1 / (1 + drag * dt) per step.
float dampingFor(float drag, float dt) {
    // The result depends on dt, so it must be recomputed when the step length changes (see
    // prepareStep). Example: drag 1 at dt 0.02 gives d = 1 - 1.02^-50 = 0.628, and Bullet's (1 -
    // d)^0.02 is then 1/1.02 again.
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

template <class T>
void eraseOne(std::vector<T*>& v, T* p) {
    // Keeps the order of the remaining entries and does nothing when p is absent, so callers need
    // not know whether a component was queued.
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

// The scale is already baked into the shape, so the Bullet transform carries only a rotation and
// the scaled, rotated centre as its origin.
btTransform staticPose(const Collider& c) {
    const Transform& t = c.transform();
    return toBt(t.transformPoint(c.center()), t.rotation());
}

}  // namespace

// The list is remade lazily and in place, and callers hold a reference to it. Code that changes a
// body's inWorld flag must call bodiesChanged(), and must not call this again in the middle of a
// walk over the list.
const std::vector<RigidBody*>& WorldImpl::bodiesInWorld() {
    if (bodiesInWorldStale) {
        inWorld.clear();
        for (RigidBody* b : bodies)
            if (b->runtime() && b->runtime()->inWorld) inWorld.push_back(b);
        bodiesInWorldStale = false;
    }
    return inWorld;
}

// The & 31 keeps the shift inside 32 bits: layer 3 gives 8, and layer 33 wraps round to layer 1
// and gives 2.
std::uint32_t WorldImpl::groupOf(int layer) const { return 1u << (unsigned(layer) & 31u); }
int WorldImpl::maskOf(int layer) const { return int(collide[unsigned(layer) & 31u]); }

// Bullet stores group and mask in the proxy when the object is added. A later change of layer or
// matrix therefore reaches an object only by taking it out and adding it again.
void WorldImpl::addObject(btCollisionObject& obj, const ObjectInfo& info) {
    world.addCollisionObject(&obj, int(groupOf(info.layer)), maskOf(info.layer));
}

void WorldImpl::addBody(BodyRuntime& rt) {
    world.addRigidBody(rt.body.get(), int(groupOf(rt.info.layer)), maskOf(rt.info.layer));
}

// ---------------------------------------------------------------- marks

void WorldImpl::markCollider(Collider& c) {
    // The dirty flag stops a second entry while one is waiting. The build functions clear it
    // before they work, so a mark made during a build queues the component again.
    auto* rt = c.runtime();
    if (!rt || rt->dirty) return;
    rt->dirty = true;
    dirtyColliders.push_back(&c);
}

void WorldImpl::markBody(RigidBody& b) {
    auto* rt = b.runtime();
    if (!rt || rt->dirty) return;
    rt->dirty = true;
    dirtyBodies.push_back(&b);
}

void WorldImpl::markJoint(Joint& j) {
    auto* rt = j.runtime();
    if (!rt || rt->dirty) return;
    rt->dirty = true;
    dirtyJoints.push_back(&j);
}

// Owners are found by walking up the parents, so a body that comes or goes on root can change the
// owner of colliders anywhere below it.
void WorldImpl::markSubtreeColliders(GameObject& root) {
    for (Collider* c : root.getAllInChildren<Collider>(true)) markCollider(*c);
}

void WorldImpl::markJointsOf(const RigidBody& b) {
    for (Joint* j : joints) {
        auto* rt = j->runtime();
        if (!rt) continue;
        // The runtime pointers are null while a joint is out of the world, so the configured body
        // and the joint's own object are tested as well. That is how a joint waiting for this body
        // is found.
        if (rt->bodyA == &b || rt->bodyB == &b || j->connectedBody().get() == &b || j->gameObject().get<RigidBody>() == &b) {
            // The constraint goes first because it refers to the Bullet body, which the callers
            // are about to remove or have just rebuilt.
            removeJointFromWorld(*j);
            markJoint(*j);
        }
    }
}

RigidBody* WorldImpl::findOwner(Collider& c) const {
    // The nearest body wins, starting with the collider's own object. A body without a runtime is
    // passed over and the search goes on upwards.
    for (Transform* t = &c.transform(); t; t = t->parent())
        if (RigidBody* b = t->gameObject().get<RigidBody>(); b && b->runtime()) return b;
    return nullptr;
}

// ---------------------------------------------------------------- removal

void WorldImpl::removeJointFromWorld(Joint& j) {
    auto* rt = j.runtime();
    if (!rt || !rt->constraint) return;
    // Bullet's world keeps a raw pointer to the constraint, so it must be removed before the reset
    // below destroys it.
    if (rt->inWorld) world.removeConstraint(rt->constraint.get());
    rt->inWorld = false;
    rt->constraint.reset();
    // Only the body links are dropped. connectedRot, frameBKnown and hadBody stay, so a rebuilt
    // joint keeps its original frame instead of taking the current pose as its rest pose.
    rt->bodyA = rt->bodyB = nullptr;
}

// Takes the body out but keeps the btRigidBody, so velocity and outside pointers to it survive a
// rebuild. It ends by queueing the body, which makes it the usual way to ask for a rebuild after a
// collider changes.
void WorldImpl::unbuildBody(RigidBody& b) {
    auto* rt = b.runtime();
    if (!rt) return;
    if (rt->inWorld) {
        // Joints leave before the body does, so no constraint in the world refers to a body that
        // is no longer there.
        markJointsOf(b);
        world.removeRigidBody(rt->body.get());
        rt->inWorld = false;
        bodiesChanged();
    }
    for (Collider* c : rt->attached) {
        auto* crt = c->runtime();
        if (!crt) continue;
        crt->inBody = false;
        if (crt->objectInWorld && crt->owner == &b) {
            world.removeCollisionObject(crt->object.get());
            crt->objectInWorld = false;
        }
    }
    while (rt->compound.getNumChildShapes() > 0) rt->compound.removeChildShapeByIndex(rt->compound.getNumChildShapes() - 1);
    // With the compound emptied, the body now holds no pointer to any collider's shape, and those
    // shapes can be replaced or destroyed.
    rt->body->setCollisionShape(&rt->compound);
    rt->children.clear();
    rt->direct = nullptr;
    rt->info.collider = nullptr;
    rt->info.children = nullptr;
    rt->info.solid = false;
    markBody(b);
}

// `leaving` tells a real departure from a rebuild. With true the collider's contact pairs end;
// with false they are left alone, so a changed setting does not by itself end a contact.
void WorldImpl::detachCollider(Collider& c, bool leaving) {
    auto* rt = c.runtime();
    if (!rt) return;
    // Pairs are ended first, while rt->owner still names the body the collider was touching with.
    if (leaving) colliderLeaving(c);
    if (rt->objectInWorld) {
        if (leaving) objectLeaving(rt->object.get());
        world.removeCollisionObject(rt->object.get());
        rt->objectInWorld = false;
    }
    if (rt->isStatic) {
        eraseOne(statics, &c);
        rt->isStatic = false;
    }
    if (rt->owner) {
        RigidBody* owner = rt->owner;
        if (owner->runtime()) {
            // The owner must let go of the shape before the caller may replace it. The owner is
            // also queued here, and its next build goes without this collider unless it is
            // attached again.
            unbuildBody(*owner);
            eraseOne(owner->runtime()->attached, &c);
        }
        rt->owner = nullptr;
    }
    rt->inBody = false;
}

void WorldImpl::forgetCollider(Collider& c, bool fromDestructor) {
    auto* rt = c.runtime();
    if (!rt) return;
    // Detaching comes before the list removal because it works on the runtime and the owner. After
    // the two erasures no later sync() can meet a pointer to the dead collider.
    detachCollider(c, true);
    eraseOne(colliders, &c);
    eraseOne(dirtyColliders, &c);
    if (!fromDestructor) flushCollisionExitsNow();
}

// The order matters: joints come off, pairs end while the attached list and trigger objects are
// intact, the body is unbuilt, and only then are its colliders released.
void WorldImpl::forgetBody(RigidBody& b, bool fromDestructor) {
    auto* rt = b.runtime();
    if (!rt) return;
    markJointsOf(b);
    if (rt->inWorld) objectLeaving(rt->body.get());
    for (Collider* c : rt->attached)
        if (auto* crt = c->runtime(); crt && crt->objectInWorld) objectLeaving(crt->object.get());
    unbuildBody(b);
    for (Collider* c : rt->attached) {
        if (auto* crt = c->runtime()) {
            // The owner is cleared before the collider is marked, so that its next build does not
            // try to detach it from a body that is gone. It then finds another body further up or
            // becomes static.
            crt->owner = nullptr;
            crt->inBody = false;
            markCollider(*c);
        }
    }
    rt->attached.clear();
    // The attached list is not enough: static-only colliders below the body were left out of the
    // world and have no owner recorded. Marking the whole subtree lets them come back as statics.
    if (!fromDestructor && b.hasOwner()) markSubtreeColliders(b.gameObject());
    eraseOne(bodies, &b);
    bodiesChanged();
    // Erased only after unbuildBody, which may have queued the body once more.
    eraseOne(dirtyBodies, &b);
    if (!fromDestructor) flushCollisionExitsNow();
}

void WorldImpl::forgetJoint(Joint& j) {
    removeJointFromWorld(j);
    eraseOne(joints, &j);
    eraseOne(dirtyJoints, &j);
}

// ---------------------------------------------------------------- building

void WorldImpl::buildCollider(Collider& c) {
    // Settles where the collider belongs, in this order: nowhere if not wanted, nowhere if it is
    // static-only under a body, attached to its owner, or else a static object of its own.
    auto* rt = c.runtime();
    rt->dirty = false;
    if (!c.wanted()) {
        detachCollider(c, true);
        return;
    }
    RigidBody* owner = findOwner(c);
    if (owner && c.staticOnly()) {
        detachCollider(c, true);
        if (!rt->warnedStaticOnly) {
            Debug::logWarning("a static-only collider on '" + c.gameObject().name() +
                              "' moves with a body and is left out of the world");
            // One warning per component, however often it is rebuilt.
            rt->warnedStaticOnly = true;
        }
        return;
    }
    // Out of the old place first: the old owner may still hold the shape.
    detachCollider(c, false);

    const Vec3 scale = absScale(c.transform());
    // The old shape can be freed here only because detachCollider has taken it out of the compound
    // or the world. An unchanged shape is reused, so a mere change of owner does not create it
    // again.
    if (rt->shapeDirty || !rt->shape || !sameVec(scale, rt->shapeScale)) {
        rt->shape = c.createShape(scale);
        rt->shapeScale = scale;
        rt->shapeDirty = false;
    }
    if (!rt->shape) {  // nothing to collide with (an empty mesh or hull)
        // The collider stays without owner or object, while the body is still built from its other
        // colliders.
        if (owner) markBody(*owner);
        return;
    }
    // Marks the present pose as already applied, so pushTransforms reacts only to later changes.
    rt->stamp = c.transform().changeStamp();
    rt->info.collider = &c;
    rt->info.layer = c.gameObject().layer();
    rt->info.trigger = c.isTrigger();

    if (owner) {
        rt->owner = owner;
        auto& att = owner->runtime()->attached;
        if (std::find(att.begin(), att.end(), &c) == att.end()) att.push_back(&c);
        // sync() builds bodies only when no collider is waiting, so ten new colliders on one body
        // lead to one body build, not ten.
        unbuildBody(*owner);  // rebuilt with this collider in the body phase
        // A trigger stays out of the body's shape, since its contacts must not push. Its own
        // object is prepared here but added in buildBody, once the body's pose and centre of mass
        // are known.
        if (c.isTrigger()) {
            if (!rt->object) rt->object = std::make_unique<btCollisionObject>();
            rt->object->setUserPointer(&rt->info);
            rt->object->setCollisionShape(rt->shape.get());
            rt->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet skips a pair when both objects are inactive. Keeping the trigger awake lets
            // it go on reporting a body that sleeps inside it.
            rt->object->forceActivationState(DISABLE_DEACTIVATION);
            rt->info.body = owner;
            rt->info.solid = false;
        }
        return;
    }

    // Static: an object of its own.
    if (!rt->object) rt->object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *rt->object;
    obj.setUserPointer(&rt->info);
    obj.setCollisionShape(rt->shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    obj.setCollisionFlags(flags);
    obj.setWorldTransform(staticPose(c));
    obj.setInterpolationWorldTransform(obj.getWorldTransform());
    obj.forceActivationState(ISLAND_SLEEPING);  // as Bullet does for static bodies
    obj.setFriction(c.material().dynamicFriction);
    obj.setRestitution(c.material().bounciness);
    rt->info.body = nullptr;
    rt->info.kind = Kind::Static;
    rt->info.solid = !c.isTrigger();
    addObject(obj, rt->info);
    rt->objectInWorld = true;
    rt->isStatic = true;
    // objectInWorld, isStatic and the statics list are set together; pushTransforms finds moved
    // statics only through this list.
    statics.push_back(&c);
    aabbsStale = true;
}

// Changes only settings, so it may run on a body inside or outside the world. It reads info.solid,
// direct and children, which buildBody must have filled in first.
void WorldImpl::refreshSettings(RigidBody& b) {
    auto* rt = b.runtime();
    if (!rt) return;
    btRigidBody& body = *rt->body;
    const bool kinematic = b.isKinematic();
    body.setDamping(dampingFor(b.drag(), lastDt), dampingFor(b.angularDrag(), lastDt));
    body.setSleepingThresholds(b.sleepLinearThreshold(), b.sleepAngularThreshold());
    const unsigned f = b.constraints();
    using namespace RigidbodyConstraints;
    // A factor of 0 removes that world axis from the solver's changes. Flags 20 (FreezePositionY 4
    // plus FreezeRotationX 16) give linear (1,0,1) and angular (0,1,1).
    body.setLinearFactor(btVector3(f & FreezePositionX ? 0 : 1, f & FreezePositionY ? 0 : 1, f & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(f & FreezeRotationX ? 0 : 1, f & FreezeRotationY ? 0 : 1, f & FreezeRotationZ ? 0 : 1));
    if (b.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        // The flag keeps a later change of world gravity off this body; the zero below clears the
        // gravity it already has.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    btCollisionShape* shape = body.getCollisionShape();
    // A kinematic body keeps the zero mass buildBody gave it. A dynamic one without solids gets a
    // made-up inertia, 0.2 on each axis for 2 kg, because Bullet reads zero inertia as infinite
    // and torques would not turn it.
    if (!kinematic) {
        btVector3 inertia(0, 0, 0);
        if (rt->info.solid) shape->calculateLocalInertia(b.mass(), inertia);
        else inertia.setValue(0.1f * b.mass(), 0.1f * b.mass(), 0.1f * b.mass());
        body.setMassProps(b.mass(), inertia);
        body.updateInertiaTensor();
    }
    if (b.collisionDetectionMode() == CollisionDetectionMode::Continuous && rt->info.solid) {
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 half = (mx - mn) * 0.5f;
        // The thinnest direction decides. Half extents 0.5, 0.2 and 1 give r = 0.2, so sweeping
        // starts at 0.1 m of motion per step with a sphere of radius 0.16. The floor keeps flat
        // shapes above 0, which Bullet takes as sweeping switched off.
        const float r = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
        body.setCcdMotionThreshold(0.5f * r);
        body.setCcdSweptSphereRadius(0.8f * r);
    } else {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    // A Bullet object has a single friction and restitution, so the solid registered first sets
    // them for the whole body. Without solids the previous values stay.
    if (const Collider* first = rt->direct ? rt->direct : (rt->children.empty() ? nullptr : rt->children.front())) {
        body.setFriction(first->material().dynamicFriction);
        body.setRestitution(first->material().bounciness);
    }
}

void WorldImpl::buildBody(RigidBody& b) {
    auto* rt = b.runtime();
    rt->dirty = false;
    if (rt->inWorld) unbuildBody(b);
    // unbuildBody has just queued this body again. Clearing the flag makes sync() pass over that
    // leftover entry instead of building twice.
    rt->dirty = false;
    if (!b.wanted()) {
        // Ends the body's pairs. The runtime and the btRigidBody are kept for when the object
        // becomes active again.
        objectLeaving(rt->body.get());
        return;
    }
    std::erase_if(rt->attached, [&](Collider* c) {
        auto* crt = c->runtime();
        return !crt || crt->owner != &b || !c->wanted() || !crt->shape;
    });
    // Registration order, not the order of marking, decides the child indices, the summing order
    // and which material counts, so the same scene builds the same body.
    std::sort(rt->attached.begin(), rt->attached.end(),
              [](Collider* x, Collider* y) { return x->runtime()->seq < y->runtime()->seq; });

    Transform& t = b.transform();
    const Vec3 objPos = t.position();
    const Quat objRot = t.rotation();
    float weight = 0;
    Vec3 weighted{0, 0, 0}, plain{0, 0, 0};
    int solids = 0;
    for (Collider* c : rt->attached) {
        auto& crt = *c->runtime();
        relativePose(*c, t, crt.relPos, crt.relRot);
        crt.stamp = c->transform().changeStamp();
        if (c->isTrigger()) continue;
        const Vec3 s = crt.shapeScale;
        // Scale enters as a product, so volume 1 at scale (2,2,2) weighs 8. With weights 1 and 3
        // at x = 0 and x = 4 the centre falls at x = 3. If all volumes are zero, the plain average
        // below is used.
        const float w = c->volume() * s.x * s.y * s.z;
        weight += w;
        weighted += w * crt.relPos;
        plain += crt.relPos;
        ++solids;
    }
    if (!b.automaticCenterOfMass()) rt->com = b.centerOfMass();
    else if (weight > 0) rt->com = weighted / weight;
    else if (solids > 0) rt->com = plain / float(solids);
    else rt->com = Vec3(0);

    // The body's shape: one solid on the body's own object at the centre of
    // mass is used as it is; anything else becomes the compound.
    Collider* only = nullptr;
    if (solids == 1)
        for (Collider* c : rt->attached)
            if (!c->isTrigger()) only = c;
    // The body's transform sits at the centre of mass and a bare shape can have no offset from it,
    // hence the distance test. Being on the same object guarantees that there is no relative
    // rotation either.
    if (only && &only->gameObject() == &b.gameObject() && glm::length(only->runtime()->relPos - rt->com) < 1e-6f) {
        rt->direct = only;
        rt->body->setCollisionShape(only->runtime()->shape.get());
        only->runtime()->inBody = true;
        rt->info.collider = only;
        rt->info.children = nullptr;
    } else {
        for (Collider* c : rt->attached) {
            if (c->isTrigger()) continue;
            auto& crt = *c->runtime();
            // Child poses are relative to the centre of mass, not the object's origin. `children`
            // grows in step with the compound, so a child index reported by Bullet leads straight
            // to its collider.
            rt->compound.addChildShape(toBt(crt.relPos - rt->com, crt.relRot), crt.shape.get());
            rt->children.push_back(c);
            crt.inBody = true;
        }
        rt->body->setCollisionShape(&rt->compound);
        rt->info.collider = nullptr;
        rt->info.children = &rt->children;
    }
    const bool kinematic = b.isKinematic();
    rt->info.body = &b;
    rt->info.layer = b.gameObject().layer();
    rt->info.kind = kinematic ? Kind::Kinematic : Kind::Dynamic;
    rt->info.trigger = false;
    rt->info.solid = solids > 0;
    // pushTransforms compares against this to notice a scaled body, whose shapes must all be made
    // anew.
    rt->builtScale = absScale(t);

    // The kinematic switch: flags and mass with the body out of the world.
    btRigidBody& body = *rt->body;
    // setMassProps(0) marks a body static; a kinematic one must not be (Bullet
    // would neither move it nor let it wake what it touches).
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.updateInertiaTensor();
    }
    // Read after setMassProps, because zero mass has just set the static bit that the next line
    // clears.
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags &= ~btCollisionObject::CF_STATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    refreshSettings(b);

    // Object origin to centre of mass; afterStep does the reverse. Example: object at (0,5,0)
    // turned 90 degrees about z with com (0,1,0) puts the body at (-1,5,0).
    const btTransform pose = toBt(objPos + objRot * rt->com, objRot);
    body.setCenterOfMassTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference to this transform. Left at
    // the old place, it would turn the rebuild into a violent push.
    body.setInterpolationWorldTransform(pose);
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    rt->motion.target = pose;
    // Only kinematic bodies read a motion state; without one Bullet skips the
    // per-step motion-state write for dynamic bodies (we read poses directly).
    body.setMotionState(kinematic ? &rt->motion : nullptr);
    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (rt->builtKinematic || body.getActivationState() != DISABLE_DEACTIVATION) {
        // A body kept awake by its user (btRaycastVehicle chassis) stays so.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Lets the next build tell whether DISABLE_DEACTIVATION was set here for a kinematic body, and
    // must be undone, or came from the body's user and must stay.
    rt->builtKinematic = kinematic;
    addBody(*rt);
    if (!b.useGravity()) body.setGravity(btVector3(0, 0, 0));  // addRigidBody sets the world's
    rt->inWorld = true;
    bodiesChanged();
    // Counts as awake, so the first afterStep writes the pose back whatever the body's activity
    // then.
    rt->wasActive = true;
    rt->stamp = t.changeStamp();
    rt->curPos = rt->prevPos = objPos;
    rt->curRot = rt->prevRot = objRot;

    for (Collider* c : rt->attached) {
        if (!c->isTrigger()) continue;
        auto& crt = *c->runtime();
        crt.info.body = &b;
        crt.info.kind = rt->info.kind;
        crt.info.layer = c->gameObject().layer();
        // Placed from the body's new pose, in the same centre-of-mass frame as the solid children.
        crt.object->setWorldTransform(pose * toBt(crt.relPos - rt->com, crt.relRot));
        addObject(*crt.object, crt.info);
        crt.objectInWorld = true;
    }
    aabbsStale = true;
    // Joints that could not be made without this body are queued now and built in the joint phase
    // that follows.
    markJointsOf(b);
}

void WorldImpl::buildJoint(Joint& j) {
    auto* rt = j.runtime();
    rt->dirty = false;
    removeJointFromWorld(j);
    if (!j.wanted()) return;
    RigidBody* a = j.gameObject().get<RigidBody>();
    // Nothing is queued here; buildBody marks the joint again when its body enters the world.
    if (!a || !a->runtime() || !a->runtime()->inWorld) return;
    RigidBody* b = j.connectedBody().get();
    if (b == a) return;
    if (rt->hadBody && !b) {
        // The connected body is gone: hold on to the world where the joint is now.
        j.clearConfiguredAnchor();
        rt->frameBKnown = false;
    }
    if (b && (!b->runtime() || !b->runtime()->inWorld)) return;  // made once the other body is in

    const Transform& ta = a->transform();
    const Quat rotA = ta.rotation();
    const Vec3 anchorWorld = ta.transformPoint(j.anchor());
    const Quat axisWorld = rotA * j.axisFrame();
    // Taken only once, in the connected body's space or in world space without one. Rebuilding
    // later, when the bodies have drifted apart, therefore still pulls them back to the original
    // anchor.
    if (!j.configured()) j.storeConfiguredAnchor(b ? b->transform().inverseTransformPoint(anchorWorld) : anchorWorld);
    if (!rt->frameBKnown) {
        // The joint axes as seen from the connected body, also kept across rebuilds; taking them
        // again would make the current bend the new zero angle.
        rt->connectedRot = b ? glm::inverse(b->transform().rotation()) * axisWorld : axisWorld;
        rt->frameBKnown = true;
    }
    // Bullet wants joint frames relative to the centre of mass. Anchor (0,1,0) at scale 2 with com
    // (0,0.5,0) becomes (0,1.5,0).
    const btTransform frameA = toBt(j.anchor() * ta.lossyScale() - a->runtime()->com, j.axisFrame());
    btTransform frameB;
    if (b) frameB = toBt(j.connectedAnchor() * b->transform().lossyScale() - b->runtime()->com, rt->connectedRot);
    else frameB = toBt(j.connectedAnchor(), rt->connectedRot);

    // The shared fixed body stands for the world, which is why frameB holds plain world
    // coordinates in that case.
    btRigidBody& rbB = b ? *b->bulletBody() : btTypedConstraint::getFixedBody();
    rt->constraint = j.createConstraint(*a->bulletBody(), rbB, frameA, frameB);
    if (!rt->constraint) return;
    // Breakable joints measure their force and torque each step (see afterStep).
    if (std::isfinite(j.breakForce()) || std::isfinite(j.breakTorque())) rt->constraint->setJointFeedback(&rt->feedback);
    rt->anchorInA = frameA.getOrigin();
    // The second argument switches off collision between the two linked bodies, hence the
    // negation.
    world.addConstraint(rt->constraint.get(), !j.enableCollision());
    rt->inWorld = true;
    rt->bodyA = a;
    rt->bodyB = b;
    rt->hadBody = b != nullptr;
}

// ---------------------------------------------------------------- sync

void WorldImpl::readdAll() {
    // Joints leave first, then bodies, then the colliders' own objects, so nothing in the world
    // refers to something already removed. Everything is queued for rebuilding and no pairs are
    // ended here.
    for (Joint* j : joints) {
        removeJointFromWorld(*j);
        markJoint(*j);
    }
    for (RigidBody* b : bodies) unbuildBody(*b);
    for (Collider* c : colliders) {
        auto* rt = c->runtime();
        if (rt->objectInWorld) {
            world.removeCollisionObject(rt->object.get());
            rt->objectInWorld = false;
        }
        // Cleared by hand because the whole statics list is emptied below; the rebuild must not
        // look for this collider in it.
        if (rt->isStatic) rt->isStatic = false;
        markCollider(*c);
    }
    statics.clear();
}

void WorldImpl::sync() {
    // Bullet's world must not change during a step, and building must not re-enter itself. Marks
    // made meanwhile stay queued for the next call.
    if (stepping || syncing) return;
    syncing = true;
    // Pushing transforms can find more to build (a moved static that now
    // belongs to a body, a changed scale or layer): a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        if (matrixChanged) {
            matrixChanged = false;
            readdAll();
        }
        // Each round handles one kind only: bodies need finished shapes, and joints need bodies in
        // the world. If a build marks something earlier in the chain, the next round goes back to
        // it. Work left after the limits waits for the next sync().
        for (int round = 0; round < 16; ++round) {
            if (!dirtyColliders.empty()) {
                std::vector<Collider*> list;
                // Swapped out because builds add marks while the list is walked; new entries go
                // into the emptied member and cannot invalidate the loop.
                list.swap(dirtyColliders);
                std::sort(list.begin(), list.end(),
                          [](Collider* x, Collider* y) { return x->runtime()->seq < y->runtime()->seq; });
                for (Collider* c : list)
                    if (c->runtime() && c->runtime()->dirty) buildCollider(*c);
            } else if (!dirtyBodies.empty()) {
                std::vector<RigidBody*> list;
                list.swap(dirtyBodies);
                std::sort(list.begin(), list.end(),
                          [](RigidBody* x, RigidBody* y) { return x->runtime()->seq < y->runtime()->seq; });
                for (RigidBody* b : list)
                    if (b->runtime() && b->runtime()->dirty) buildBody(*b);
            } else if (!dirtyJoints.empty()) {
                std::vector<Joint*> list;
                list.swap(dirtyJoints);
                std::sort(list.begin(), list.end(), [](Joint* x, Joint* y) { return x->runtime()->seq < y->runtime()->seq; });
                for (Joint* j : list)
                    if (j->runtime() && j->runtime()->dirty) buildJoint(*j);
            } else {
                break;
            }
        }
        pushTransforms();
        if (dirtyColliders.empty() && dirtyBodies.empty() && dirtyJoints.empty()) break;
    }
    syncing = false;
}

void WorldImpl::updateFollowers(BodyRuntime& rt) {
    const btTransform& pose = rt.body->getCenterOfMassTransform();
    for (Collider* c : rt.attached) {
        auto* crt = c->runtime();
        // Only triggers have an object of their own here; solids are part of the body's shape and
        // move with it.
        if (!crt->objectInWorld) continue;
        crt->object->setWorldTransform(pose * toBt(crt->relPos - rt.com, crt->relRot));
    }
}

void WorldImpl::pushTransforms() {
    for (RigidBody* b : bodiesInWorld()) {
        auto& rt = *b->runtime();
        if (!rt.inWorld) continue;
        Transform& t = b->transform();
        const std::uint64_t stamp = t.changeStamp();
        // The rebuild reads the whole pose again, so nothing else needs checking for this body.
        if (rt.info.layer != b->gameObject().layer()) {
            markBody(*b);
            continue;
        }
        // Colliders on child objects that moved relative to the body.
        bool shapesMoved = false, followersMoved = false;
        for (Collider* c : rt.attached) {
            // Colliders on the body's own object cannot shift relative to it; a change of scale
            // there is caught by builtScale below.
            if (&c->gameObject() == &b->gameObject()) continue;
            auto& crt = *c->runtime();
            const std::uint64_t cs = c->transform().changeStamp();
            // Skips children not changed since the body's pose was last written or read, and
            // changes already handled, so the write-back after a step does not cost a pose
            // calculation for each child.
            if (cs <= rt.stamp || cs == crt.stamp) continue;
            crt.stamp = cs;
            if (!c->transform().isChildOf(t)) {  // moved out from under the body
                markCollider(*c);
                continue;
            }
            // A layer change on a child matters only for triggers, which have their own proxy.
            // Solids collide with the body's layer.
            if (!sameVec(absScale(c->transform()), crt.shapeScale) ||
                (c->isTrigger() && crt.info.layer != c->gameObject().layer())) {
                markCollider(*c);
                continue;
            }
            Vec3 p;
            Quat q;
            relativePose(*c, t, p, q);
            if (sameVec(p, crt.relPos) && sameQuat(q, crt.relRot)) continue;
            crt.relPos = p;
            crt.relRot = q;
            if (c->isTrigger()) {
                followersMoved = true;
            } else {
                auto it = std::find(rt.children.begin(), rt.children.end(), c);
                if (it != rt.children.end()) {
                    // The pose stays relative to the existing rt.com. Centre of mass and inertia
                    // are not recomputed here, only at the next full build.
                    rt.compound.updateChildTransform(int(it - rt.children.begin()), toBt(p - rt.com, q), true);
                    shapesMoved = true;
                } else {
                    markBody(*b);  // it was the body's own shape: needs a compound now
                }
            }
        }
        if (shapesMoved) {
            // A sleeping body would not notice that its shape now overlaps something, or no longer
            // rests on anything.
            rt.body->activate(true);
            world.updateSingleAabb(rt.body.get());
        }
        // afterStep stores the stamp of its own write, so a difference means that someone else
        // moved the Transform.
        if (stamp != rt.stamp) {
            rt.stamp = stamp;
            if (!sameVec(absScale(t), rt.builtScale)) {
                for (Collider* c : rt.attached) markCollider(*c);
                markBody(*b);
                continue;
            }
            const Vec3 pos = t.position();
            const Quat rot = t.rotation();
            const btTransform pose = toBt(pos + rot * rt.com, rot);
            if (b->isKinematic()) {
                // Only the target changes. Bullet carries the body there during the next step and
                // works out the velocity with which it pushes others; curPos follows in afterStep.
                rt.motion.target = pose;
            } else {
                // A dynamic body jumps at once. Its velocities are not touched, and it is woken so
                // that it reacts to its new surroundings.
                rt.body->setCenterOfMassTransform(pose);
                rt.body->setInterpolationWorldTransform(pose);
                rt.body->activate(true);
                rt.curPos = rt.prevPos = pos;  // a teleport is not smeared by interpolation
                rt.curRot = rt.prevRot = rot;
                updateFollowers(rt);
                aabbsStale = true;
            }
        } else if (followersMoved) {
            updateFollowers(rt);
            aabbsStale = true;
        }
    }
    for (std::size_t i = 0; i < statics.size(); ++i) {
        Collider* c = statics[i];
        auto& rt = *c->runtime();
        const std::uint64_t stamp = rt.tr->changeStamp();
        if (stamp == rt.stamp && rt.info.layer == c->gameObject().layer()) continue;
        if (rt.info.layer != c->gameObject().layer()) {
            markCollider(*c);
            continue;
        }
        rt.stamp = stamp;
        // A static that was scaled, or moved under a body, needs a full build; otherwise updating
        // its pose and box is enough.
        if (!sameVec(absScale(c->transform()), rt.shapeScale) || findOwner(*c)) {
            markCollider(*c);
            continue;
        }
        rt.object->setWorldTransform(staticPose(*c));
        world.updateSingleAabb(rt.object.get());
    }
}

// ---------------------------------------------------------------- step

void WorldImpl::prepareStep(float dt) {
    // Damping is tied to the step length. Bodies outside the world are not visited, since
    // buildBody uses the new lastDt when they enter.
    if (dt != lastDt) {
        lastDt = dt;
        for (RigidBody* b : bodiesInWorld()) refreshSettings(*b);
    }
    for (RigidBody* b : bodiesInWorld()) {
        auto& rt = *b->runtime();
        if (!rt.inWorld) continue;
        btRigidBody& body = *rt.body;
        rt.prevPos = rt.curPos;
        rt.prevRot = rt.curRot;
        if (b->isKinematic()) {
            if (rt.movePosPending || rt.moveRotPending) {
                // Whichever half was not asked for keeps its current value, so movePosition alone
                // does not turn the body. This replaces a target that pushTransforms took from the
                // Transform.
                const Vec3 pos = rt.movePosPending ? rt.movePos : rt.curPos;
                const Quat rot = rt.moveRotPending ? rt.moveRot : rt.curRot;
                rt.motion.target = toBt(pos + rot * rt.com, rot);
                rt.movedByMove = true;
                rt.movePosPending = rt.moveRotPending = false;
            }
            // Dropped, not saved up: otherwise forces gathered while kinematic would burst out
            // once the body becomes dynamic.
            b->pendingForce_ = b->pendingImpulse_ = b->pendingTorque_ = Vec3(0);
            b->pendingAngularImpulse_ = b->pendingAngularVelocity_ = Vec3(0);
            rt.preVelocity = toVec(body.getLinearVelocity());
            continue;
        }
        const Vec3 zero(0);
        if (b->pendingForce_ != zero || b->pendingImpulse_ != zero || b->pendingTorque_ != zero ||
            b->pendingAngularImpulse_ != zero || b->pendingAngularVelocity_ != zero) {
            // Bullet's apply calls do not wake a sleeping body, and a sleeping body would not
            // move.
            body.activate(true);
            if (b->pendingForce_ != zero) body.applyCentralForce(toBt(b->pendingForce_));
            if (b->pendingTorque_ != zero) body.applyTorque(toBt(b->pendingTorque_));
            if (b->pendingImpulse_ != zero) body.applyCentralImpulse(toBt(b->pendingImpulse_));
            if (b->pendingAngularImpulse_ != zero) body.applyTorqueImpulse(toBt(b->pendingAngularImpulse_));
            // Setting a velocity bypasses the angular factor that Bullet applies to torques, so it
            // is multiplied in here to keep frozen axes still.
            if (b->pendingAngularVelocity_ != zero)
                body.setAngularVelocity(body.getAngularVelocity() + toBt(b->pendingAngularVelocity_) * body.getAngularFactor());
            b->pendingForce_ = b->pendingImpulse_ = b->pendingTorque_ = zero;
            b->pendingAngularImpulse_ = b->pendingAngularVelocity_ = zero;
        }
        // Read after the impulses, so it includes them, but not yet gravity, the gathered forces
        // or the effect of contacts.
        rt.preVelocity = toVec(body.getLinearVelocity());
    }
    // Bullet does not solve sleeping joints; without the reset they would still show the load of
    // an earlier step.
    for (Joint* j : joints)
        if (auto* rt = j->runtime(); rt && rt->constraint && rt->constraint->getJointFeedback()) rt->feedback = btJointFeedback{};
}

void WorldImpl::afterStep(float) {
    for (RigidBody* b : bodiesInWorld()) {
        auto& rt = *b->runtime();
        if (!rt.inWorld) continue;
        btRigidBody& body = *rt.body;
        Transform& t = b->transform();
        if (b->isKinematic()) {
            const btTransform& pose = body.getCenterOfMassTransform();
            const Quat rot = toQuat(pose.getRotation());
            const Vec3 pos = toVec(pose.getOrigin()) - rot * rt.com;
            rt.curPos = pos;
            rt.curRot = rot;
            // A body that follows its Transform needs no write-back. Storing the stamp after the
            // write keeps pushTransforms from taking it for a user's move.
            if (rt.movedByMove) {
                t.setPositionAndRotation(pos, rot);
                rt.stamp = t.changeStamp();
                rt.movedByMove = false;
            }
            updateFollowers(rt);
            continue;
        }
        const bool active = body.isActive();
        // A body that has just fallen asleep is written once more, so its final pose arrives.
        // After that a sleeping body costs only this test.
        if (active || rt.wasActive) {
            const float maxW = b->maxAngularVelocity();
            const btVector3 w = body.getAngularVelocity();
            const float len = w.length();
            // Scales the whole vector and so keeps the axis: a spin of 14 with a limit of 7 is
            // halved.
            if (len > maxW && len > 0) body.setAngularVelocity(w * (maxW / len));
            const btTransform& pose = body.getCenterOfMassTransform();
            const Quat rot = toQuat(pose.getRotation());
            const Vec3 pos = toVec(pose.getOrigin()) - rot * rt.com;
            t.setPositionAndRotation(pos, rot);
            rt.stamp = t.changeStamp();
            rt.curPos = pos;
            rt.curRot = rot;
            updateFollowers(rt);
        }
        rt.wasActive = active;
    }
    // Joint breaking. Bullet's own breaking threshold clamps each solver row
    // to one impulse shared by force and torque rows; measuring the step's
    // force and torque instead keeps the two limits apart and reports the
    // force that really acted.
    for (Joint* j : joints) {
        auto* rt = j->runtime();
        if (!rt || !rt->inWorld) continue;
        const btJointFeedback* fb = rt->constraint->getJointFeedback();
        float force = 0;
        // Bullet disables a constraint itself when its own impulse threshold is exceeded; that
        // counts as broken too.
        bool breaks = !rt->constraint->isEnabled();
        if (fb) {
            const btVector3 f = fb->m_appliedForceBodyA;
            const btTransform& com = rt->constraint->getRigidBodyA().getCenterOfMassTransform();
            const btVector3 arm = com.getBasis() * rt->anchorInA;
            // Moves the torque from the centre of mass to the anchor. A force (0,10,0) at arm
            // (2,0,0) yields 20 about z by leverage alone; subtracting it leaves 0, so a pure pull
            // cannot exceed the torque limit.
            const btVector3 torque = fb->m_appliedTorqueBodyA - arm.cross(f);  // about the anchor
            force = f.length();
            breaks = breaks || force > j->breakForce() || torque.length() > j->breakTorque();
        }
        if (!breaks) continue;
        // The life token lets whoever handles the break later find out whether the joint still
        // exists.
        broken.push_back({j, j->lifeToken(), force});
        j->markBroken();
    }
    // Removed after the walk, when the feedback and constraints are no longer being read.
    for (const BrokenJoint& bj : broken) removeJointFromWorld(*bj.joint);
    aabbsStale = true;
}

// ---------------------------------------------------------------- replay

void WorldImpl::resetForReplay() {
    if (stepping) return;
    // Our objects must be out before resetPool, since Bullet starts its broadphase afresh only
    // when it is empty.
    readdAll();
    // Anything else in the world (not ours) keeps its place but loses its pairs.
    btOverlappingPairCache* cache = world.getPairCache();
    for (int i = 0; i < world.getNumCollisionObjects(); ++i)
        if (btBroadphaseProxy* p = world.getCollisionObjectArray()[i]->getBroadphaseHandle())
            cache->cleanProxyFromPairs(p, &dispatcher);
    broadphase.resetPool(&dispatcher);
    // Restarts the solver's random sequence, which affects the order in which constraints are
    // solved.
    solver.reset();
    dropContacts();
    // Puts everything back in registration order, so a replay starts with the same insertion order
    // each time.
    sync();
}

}  // namespace engine::physics_detail
