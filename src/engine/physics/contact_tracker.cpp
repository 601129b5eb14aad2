// Trigger and collision events from Bullet's contact manifolds: one entry per
// pair of Bullet objects per step, kept in flat hash maps, delivered after
// the step.
#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine::physics_detail {
namespace {

// A contact starts when the surfaces overlap and lasts while they stay this
// close, so a resting object does not report enter after enter.
constexpr float kStayDistance = 0.01f;

Vec3 velocityBefore(const RigidBody* body) {
    if (!body || !body->runtime()) return Vec3(0);
    return body->runtime()->preVelocity;
}

Vec3 velocityBefore(const ObjectInfo& info) { return velocityBefore(info.body); }

// The contact data of a pair's manifold seen from A (normals from B to A).
void fillCollision(Collision& col, const btPersistentManifold& m, const btCollisionObject* objA, const ObjectInfo& ia,
                   const ObjectInfo& ib) {
    const bool swapped = m.getBody0() != objA;
    const btCollisionObject* objB = swapped ? m.getBody0() : m.getBody1();
    col.contactCount = 0;
    col.impulse = Vec3(0);
    for (int i = 0; i < m.getNumContacts() && col.contactCount < Collision::kMaxContacts; ++i) {
        const btManifoldPoint& pt = m.getContactPoint(i);
        if (pt.getDistance() >= kStayDistance) continue;
        const btVector3 n = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        ContactPoint& cp = col.contactBuffer[std::size_t(col.contactCount++)];
        cp.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.normal = toVec(n);
        cp.separation = pt.getDistance();
        cp.thisCollider = PhysicsWorld::colliderOf(objA, swapped ? pt.m_index1 : pt.m_index0);
        cp.otherCollider = PhysicsWorld::colliderOf(objB, swapped ? pt.m_index0 : pt.m_index1);
        col.impulse += toVec(n * pt.getAppliedImpulse());
    }
    col.relativeVelocity = velocityBefore(ia) - velocityBefore(ib);
}

// The colliders at a manifold's deepest point, in the pair's A/B order.
void collidersAt(const btPersistentManifold& m, const btCollisionObject* objA, Collider*& a, Collider*& b) {
    int best = 0;
    for (int i = 1; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() < m.getContactPoint(best).getDistance()) best = i;
    const btManifoldPoint& pt = m.getContactPoint(best);
    const bool swapped = m.getBody0() != objA;
    a = PhysicsWorld::colliderOf(swapped ? m.getBody1() : m.getBody0(), swapped ? pt.m_index1 : pt.m_index0);
    b = PhysicsWorld::colliderOf(swapped ? m.getBody0() : m.getBody1(), swapped ? pt.m_index0 : pt.m_index1);
}

Collision flipped(const Collision& c) {
    Collision f = c;
    f.relativeVelocity = -c.relativeVelocity;
    f.impulse = -c.impulse;
    for (int i = 0; i < c.contactCount; ++i) {
        ContactPoint& p = f.contactBuffer[std::size_t(i)];
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    return f;
}

// The scripts of a collider's object and, for a collider on a child of its
// body, of the body's object.
template <class F>
void toSide(Collider& self, RigidBody* rb, const char* what, F&& fn) {
    GameObject& own = self.gameObject();
    GameObject* bodyObj = rb && rb->hasOwner() ? &rb->gameObject() : nullptr;
    forEachScript(own, what, fn);
    if (bodyObj && bodyObj != &own) forEachScript(*bodyObj, what, fn);
}

template <class F>
void toSide(Collider& self, const char* what, F&& fn) {
    toSide(self, self.attachedRigidbody(), what, fn);
}

void deliverTrigger(EventKind kind, Collider& a, Collider& b) {
    switch (kind) {
        case EventKind::TriggerEnter:
            toSide(a, "onTriggerEnter", [&](Script& s) { s.onTriggerEnter(b); });
            toSide(b, "onTriggerEnter", [&](Script& s) { s.onTriggerEnter(a); });
            break;
        case EventKind::TriggerStay:
            toSide(a, "onTriggerStay", [&](Script& s) { s.onTriggerStay(b); });
            toSide(b, "onTriggerStay", [&](Script& s) { s.onTriggerStay(a); });
            break;
        case EventKind::TriggerExit:
            toSide(a, "onTriggerExit", [&](Script& s) { s.onTriggerExit(b); });
            toSide(b, "onTriggerExit", [&](Script& s) { s.onTriggerExit(a); });
            break;
        default: break;
    }
}

// Enter and stay: to A, then (if both still exist) to B with the view flipped.
void deliverCollision(const PhysicsEvent& ev, Collider& a, Collider& b) {
    const bool enter = ev.kind == EventKind::CollisionEnter;
    const char* what = enter ? "onCollisionEnter" : "onCollisionStay";
    auto call = [enter](Script& s, const Collision& c) {
        if (enter) s.onCollisionEnter(c);
        else s.onCollisionStay(c);
    };
    Collision fromA = ev.fromA;
    fromA.collider = &b;
    fromA.rigidbody = b.attachedRigidbody();
    toSide(a, what, [&](Script& s) { call(s, fromA); });
    if (ev.lifeA.expired() || ev.lifeB.expired()) return;
    Collision fromB = flipped(ev.fromA);
    fromB.collider = &a;
    fromB.rigidbody = a.attachedRigidbody();
    toSide(b, what, [&](Script& s) { call(s, fromB); });
}

// An exit carries no contacts: the other side and the relative velocity
// before the last step they touched in.
void deliverCollisionExit(const PhysicsEvent& ev) {
    RigidBody* bodyA = ev.bodyLifeA.expired() ? nullptr : ev.bodyA;
    RigidBody* bodyB = ev.bodyLifeB.expired() ? nullptr : ev.bodyB;
    Collision fromA = ev.fromA;
    fromA.collider = ev.b;
    fromA.rigidbody = bodyB;
    toSide(*ev.a, bodyA, "onCollisionExit", [&](Script& s) { s.onCollisionExit(fromA); });
    if (ev.lifeA.expired() || ev.lifeB.expired()) return;
    Collision fromB = flipped(ev.fromA);
    fromB.collider = ev.a;
    fromB.rigidbody = bodyA;
    toSide(*ev.b, bodyB, "onCollisionExit", [&](Script& s) { s.onCollisionExit(fromB); });
}

void deliverExit(const PhysicsEvent& ev) {
    if (ev.kind == EventKind::CollisionExit) deliverCollisionExit(ev);
    else deliverTrigger(EventKind::TriggerExit, *ev.a, *ev.b);
}

// The exit of a pair whose sides still exist.
PhysicsEvent exitOf(const PairState& p) {
    PhysicsEvent ev{p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p.colA, p.colB, p.lifeA, p.lifeB, {}};
    if (p.trigger) return ev;
    ev.bodyA = p.colA->attachedRigidbody();
    ev.bodyB = p.colB->attachedRigidbody();
    if (ev.bodyA) ev.bodyLifeA = ev.bodyA->lifeToken();
    if (ev.bodyB) ev.bodyLifeB = ev.bodyB->lifeToken();
    ev.fromA.relativeVelocity = velocityBefore(ev.bodyA) - velocityBefore(ev.bodyB);
    return ev;
}

}  // namespace

void WorldImpl::scanContacts() {
    scan.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const ObjectInfo* ia = infoOf(m->getBody0());
        const ObjectInfo* ib = infoOf(m->getBody1());
        if (!ia || !ib) continue;
        float md = m->getContactPoint(0).getDistance();
        for (int j = 1; j < np; ++j) md = std::min(md, m->getContactPoint(j).getDistance());
        if (md >= kStayDistance) continue;
        const bool swap = ia->id > ib->id;
        bool inserted = false;
        ScanState& s = scan.insert(swap ? pairKey(ib->id, ia->id) : pairKey(ia->id, ib->id), inserted);
        if (inserted) {
            s.objA = swap ? m->getBody1() : m->getBody0();
            s.objB = swap ? m->getBody0() : m->getBody1();
        }
        s.minDistance = std::min(s.minDistance, md);
        if (md < 0 && !s.manifold) s.manifold = m;
        if (md < s.nearestDistance) {
            s.nearestDistance = md;
            s.nearest = m;
        }
    }

    nextPairs.clear();
    events.clear();
    for (auto& e : scan.entries()) {
        const ScanState& s = e.value;
        PairState* prev = pairs.find(e.key);
        if (prev && prev->dead) prev = nullptr;
        if (!(s.minDistance < 0 || prev)) continue;  // near but never touched
        bool inserted = false;
        PairState& p = nextPairs.insert(e.key, inserted);
        if (prev) {
            p = *prev;
            if (p.lifeA.expired() || p.lifeB.expired()) continue;
            PhysicsEvent ev{p.trigger ? EventKind::TriggerStay : EventKind::CollisionStay, p.colA, p.colB, p.lifeA, p.lifeB, {}};
            if (!p.trigger) {
                const btPersistentManifold& m = s.manifold ? *s.manifold : *s.nearest;
                fillCollision(ev.fromA, m, s.objA, *infoOf(s.objA), *infoOf(s.objB));
            }
            events.push_back(ev);
            continue;
        }
        const ObjectInfo& ia = *infoOf(s.objA);
        const ObjectInfo& ib = *infoOf(s.objB);
        p.objA = s.objA;
        p.objB = s.objB;
        p.trigger = ia.trigger || ib.trigger;
        collidersAt(*s.manifold, s.objA, p.colA, p.colB);
        if (!p.colA || !p.colB) {
            p.dead = true;
            continue;
        }
        p.lifeA = p.colA->lifeToken();
        p.lifeB = p.colB->lifeToken();
        PhysicsEvent ev{p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p.colA, p.colB, p.lifeA, p.lifeB, {}};
        if (!p.trigger) fillCollision(ev.fromA, *s.manifold, s.objA, ia, ib);
        events.push_back(ev);
    }
    for (auto& e : pairs.entries()) {
        const PairState& p = e.value;
        if (p.dead || p.lifeA.expired() || p.lifeB.expired()) continue;
        if (PairState* now = nextPairs.find(e.key); now && !now->dead) continue;
        events.push_back(exitOf(p));
    }
    pairs.swap(nextPairs);
}

void WorldImpl::deliverEvents() {
    delivering = true;
    for (std::size_t i = 0; i < events.size(); ++i) {
        PhysicsEvent& ev = events[i];
        if (ev.lifeA.expired() || ev.lifeB.expired()) continue;
        Collider& a = *ev.a;
        Collider& b = *ev.b;
        // A collider switched off by an earlier callback of this pass hears
        // nothing more but its exit.
        if (isExit(ev.kind)) {
            deliverExit(ev);
        } else if (!a.wanted() || !b.wanted()) {
            continue;
        } else if (ev.kind == EventKind::CollisionEnter || ev.kind == EventKind::CollisionStay) {
            deliverCollision(ev, a, b);
        } else {
            deliverTrigger(ev.kind, a, b);
        }
    }
    events.clear();
    for (std::size_t i = 0; i < broken.size(); ++i) {
        const BrokenJoint bj = broken[i];
        if (bj.life.expired()) continue;
        Joint& j = *bj.joint;
        forEachScript(j.gameObject(), "onJointBreak", [&](Script& s) { s.onJointBreak(bj.force); });
        if (!bj.life.expired()) destroy(j);
    }
    broken.clear();
    delivering = false;
}

void WorldImpl::flushExits() {
    if (delivering || stepping || tearingDown) return;
    delivering = true;
    for (int round = 0; round < 8 && !exits.empty(); ++round) {
        std::vector<PhysicsEvent> batch;
        batch.swap(exits);
        for (PhysicsEvent& ev : batch) {
            if (ev.lifeA.expired() || ev.lifeB.expired()) continue;
            deliverExit(ev);
        }
        delivering = false;
        sync();  // exits may switch more colliders off
        delivering = true;
    }
    delivering = false;
}

// A collision exit of a side that is being destroyed cannot wait for the
// next safe point (the side is gone by then): it goes out now, while both
// colliders still exist. The dying side's scripts hear nothing, as its object
// is already marked destroyed. Trigger exits of a destroyed side are dropped.
void WorldImpl::flushCollisionExitsNow() {
    // Only for the frame's destroys: not while a scene or the application is torn down.
    if (!destroyStep || delivering || stepping || tearingDown) return;
    std::vector<PhysicsEvent> batch;
    for (PhysicsEvent& ev : exits)
        if (ev.kind == EventKind::CollisionExit) batch.push_back(ev);
    if (batch.empty()) return;
    std::erase_if(exits, [](const PhysicsEvent& ev) { return ev.kind == EventKind::CollisionExit; });
    delivering = true;
    for (const PhysicsEvent& ev : batch)
        if (!ev.lifeA.expired() && !ev.lifeB.expired()) deliverExit(ev);
    delivering = false;
}

void WorldImpl::pairLeaving(PairState& p) {
    p.dead = true;
    if (!p.lifeA.expired() && !p.lifeB.expired()) exits.push_back(exitOf(p));
}

void WorldImpl::objectLeaving(const btCollisionObject* obj) {
    if (!obj) return;
    for (auto& e : pairs.entries()) {
        PairState& p = e.value;
        if (p.dead || (p.objA != obj && p.objB != obj)) continue;
        pairLeaving(p);
    }
}

void WorldImpl::colliderLeaving(Collider& c) {
    for (auto& e : pairs.entries()) {
        PairState& p = e.value;
        if (p.dead || (p.colA != &c && p.colB != &c)) continue;
        pairLeaving(p);
    }
}

void WorldImpl::dropContacts() {
    pairs.clear();
    nextPairs.clear();
    scan.clear();
    events.clear();
    exits.clear();
}

}  // namespace engine::physics_detail
