/*
 * Finds the nearest solid surface along a wheel's ray, by direct formulas where the shapes allow
 * it and by Bullet's world ray test where they don't. castRay() takes its candidates from the list
 * prepare() stored, or gathers its own when the ray leaves the prepared box. It then tries
 * closedForm() on each candidate whose bounds the ray's box touches. One unsupported shape or a
 * full candidate list sends the whole probe to the general test, so the two methods are never
 * mixed in one answer.
 */
#include "packages/vehicle/wheel_raycaster.hpp"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace vehicle {
namespace {

// A probe result in world space.
struct Hit {
    // Hits lie in 0..1, so starting at 2 lets any real hit win, even one at the very end of the
    // ray.
    btScalar t = 2;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

constexpr int kMaxCompoundDepth = 4;

// The vehicle reads what it stood on as a rigid body; static colliders that
// are plain collision objects answer as Bullet's fixed body.
void* groundOf(const btCollisionObject* obj) {
    if (auto* body = btRigidBody::upcast(const_cast<btCollisionObject*>(obj))) return body;
    static btRigidBody* const fixed = &btTypedConstraint::getFixedBody();
    return fixed;
}

// Nearest closed-form hit of the world segment on shape placed at xf; false
// when the shape (or a child of it) has no closed form.
bool closedForm(const btCollisionShape* shape, const btTransform& xf, const btVector3& from, const btVector3& to,
                btScalar& bestT, btVector3& bestN, int depth) {
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            btScalar t;
            btVector3 n;
            // The ray is moved into the box's frame, where the box is axis-aligned. A rigid
            // transform keeps the fraction t unchanged, so only the normal has to be turned back
            // to world space.
            if (rayBox(xf.invXform(from), xf.invXform(to), box->getHalfExtentsWithMargin(), t, n) && t < bestT) {
                bestT = t;
                bestN = xf.getBasis() * n;
            }
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto* sphere = static_cast<const btSphereShape*>(shape);
            const btVector3& c = xf.getOrigin();
            btScalar t;
            btVector3 n;
            // Shifting the ray to the sphere's centre is enough, since rotation doesn't change a
            // sphere; the normal is already in world space.
            if (raySphere(from - c, to - c, sphere->getRadius(), t, n) && t < bestT) {
                bestT = t;
                bestN = n;
            }
            return true;
        }
        case STATIC_PLANE_PROXYTYPE: {
            const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
            const btVector3 n = xf.getBasis() * plane->getPlaneNormal();
            // Moves the plane constant to world space: a plane with normal (0, 1, 0) and constant
            // 0 on an object at height 2 gets c = 2.
            const btScalar c = plane->getPlaneConstant() + n.dot(xf.getOrigin());
            btScalar t;
            if (rayPlane(from, to, n, c, t) && t < bestT) {
                bestT = t;
                bestN = n;
            }
            return true;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            // Compounds at depths 0 to 3 are opened; one nested deeper counts as unsupported and
            // sends the probe to the general test.
            if (depth >= kMaxCompoundDepth) return false;
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // Check every child can be done first, so a half-done answer is never used.
            btScalar t = bestT;
            btVector3 n = bestN;
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                if (!closedForm(compound->getChildShape(i), xf * compound->getChildTransform(i), from, to, t, n,
                                depth + 1))
                    return false;
            bestT = t;
            bestN = n;
            return true;
        }
        default:
            return false;
    }
}

// Nearest solid hit for Bullet's general ray test, skipping what the probe skips.
struct NearestSolid : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* chassis;
    NearestSolid(const btVector3& from, const btVector3& to, const btCollisionObject* c)
        : ClosestRayResultCallback(from, to), chassis(c) {}
    // Rejecting the chassis and triggers here, before their shapes are tested, keeps them from
    // hiding the ground behind them.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == chassis || !obj->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
};

}  // namespace

// Slab test: each axis narrows the part of the segment inside the box to enter..leave, and the
// axis entered last gives the face hit. For h = 1 on each axis, from (0, 3, 0) to (0, -1, 0), the
// y axis gives 1 and 0.5, swapped to 0.5 and 1, so t = 0.5 and the normal is +y. A start on the
// surface counts as inside and gives no hit.
bool rayBox(const btVector3& from, const btVector3& to, const btVector3& h, btScalar& t, btVector3& normal) {
    const btVector3 d = to - from;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by nearly zero. It either lies
        // between them, and the axis sets no limit, or it misses the box.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (from[i] < -h[i] || from[i] > h[i]) return false;
            continue;
        }
        const btScalar inv = 1 / d[i];
        btScalar t0 = (-h[i] - from[i]) * inv;
        btScalar t1 = (h[i] - from[i]) * inv;
        btScalar s = -1;  // entering through the -h face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        // Because leave starts at 1, this also rejects a box that begins beyond the end of the
        // segment.
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    t = enter;
    normal.setZero();
    normal[axis] = sign;
    return true;
}

// Solves |from + d * t| = r for t with the sphere at the origin. From (0, 3, 0) to (0, -1, 0) with
// r = 1: a = 16, b = -12, c = 8, disc = 16, so t = (12 - 4) / 16 = 0.5.
bool raySphere(const btVector3& from, const btVector3& to, btScalar r, btScalar& t, btVector3& normal) {
    const btVector3 d = to - from;
    const btScalar a = d.length2();
    if (a <= 0) return false;
    const btScalar b = from.dot(d);
    const btScalar c = from.length2() - r * r;
    if (c <= 0) return false;  // starts inside
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    // The smaller root is the entry point; the larger one is where the line leaves the sphere.
    const btScalar hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0 || hit > 1) return false;
    t = hit;
    normal = (from + d * hit) / r;
    return true;
}

bool rayPlane(const btVector3& from, const btVector3& to, const btVector3& n, btScalar c, btScalar& t) {
    const btScalar a = n.dot(from) - c;
    const btScalar b = n.dot(to) - c;
    // The start may lie on the plane, but the end must be strictly behind it. This also keeps a -
    // b above zero for the division: 0.3 in front and 0.1 behind gives t = 0.3 / 0.4 = 0.75.
    if (a < 0 || b >= 0) return false;
    t = a / (a - b);
    return true;
}

bool WheelRaycaster::gather(const btVector3& lo, const btVector3& hi, Near* out, int& count) const {
    struct Collect : btBroadphaseAabbCallback {
        const btCollisionObject* chassis;
        btVector3 lo, hi;
        Near* out;
        int count = 0;
        bool overflow = false;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!obj || obj == chassis || !obj->hasContactResponse()) return true;
            // Same filter as a default ray test (default group, every mask).
            if (!(proxy->m_collisionFilterMask & btBroadphaseProxy::DefaultFilter)) return true;
            // The broadphase keeps fattened bounds; the proxy holds the tight ones.
            if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) return true;
            // The flag makes gather() return false, so a cut-off list is never taken for the full
            // one, and nothing is written past the end of out.
            if (count == kMaxNear) {
                overflow = true;
                return false;
            }
            out[count++] = {obj, proxy->m_aabbMin, proxy->m_aabbMax};
            return true;
        }
    } collect;
    collect.chassis = chassis_;
    collect.lo = lo;
    collect.hi = hi;
    collect.out = out;
    world_->getBroadphase()->aabbTest(lo, hi, collect);
    count = collect.count;
    return !collect.overflow;
}

void WheelRaycaster::prepare(const btVector3& lo, const btVector3& hi) {
    // On overflow prepared_ stays false, and each probe gathers for its own smaller box instead.
    prepared_ = gather(lo, hi, near_, nearCount_);
    prepLo_ = lo;
    prepHi_ = hi;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);

    Near local[kMaxNear];
    const Near* cand = local;
    int count = 0;
    bool closed = true;
    // The stored list is complete only for the prepared box, so a ray that sticks out on any side
    // has to ask the broadphase again.
    if (prepared_ && lo.x() >= prepLo_.x() && lo.y() >= prepLo_.y() && lo.z() >= prepLo_.z() &&
        hi.x() <= prepHi_.x() && hi.y() <= prepHi_.y() && hi.z() <= prepHi_.z()) {
        cand = near_;
        count = nearCount_;
    } else {
        closed = gather(lo, hi, local, count);
    }

    Hit best;
    for (int i = 0; closed && i < count; ++i) {
        // A prepared list covers a larger box than this ray, so most of the cost is saved by
        // skipping colliders the ray can't reach. It also keeps an unsupported shape elsewhere
        // under the car from forcing the general test.
        if (!TestAabbAgainstAabb2(lo, hi, cand[i].lo, cand[i].hi)) continue;
        const btCollisionObject* obj = cand[i].object;
        btScalar t = best.t;
        btVector3 n = best.normal;
        if (!closedForm(obj->getCollisionShape(), obj->getWorldTransform(), from, to, t, n, 0)) {
            closed = false;
            break;
        }
        if (t < best.t) {
            best.t = t;
            best.normal = n;
            best.object = obj;
        }
    }

    if (!closed) {
        // Starts over against the whole world and ignores best, which may cover only some of the
        // candidates.
        ++general_;
        NearestSolid cb(from, to, chassis_);
        world_->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return groundOf(cb.m_collisionObject);
    }
    ++closedForm_;
    // No candidate was hit; the probe still counts as answered in closed form, and result is left
    // untouched.
    if (!best.object) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, best.t);
    result.m_hitNormalInWorld = best.normal;
    result.m_distFraction = best.t;
    return groundOf(best.object);
}

}  // namespace vehicle
