// Which Bullet objects may touch (the broadphase filter), and how two
// touching colliders' materials combine (Bullet's contact-added callback).
#include <algorithm>

#include "engine/physics/world_impl.hpp"

namespace engine::physics_detail {

// Only a's row of the matrix is read, so the answer is the same for both orders only while the
// matrix is symmetric. With layers 8 and 4 it tests bit 4 of row 8; the & 31 keeps index and shift
// in range.
bool PairFilter::allowed(const ObjectInfo& a, const ObjectInfo& b) const {
    if (a.body && a.body == b.body) return false;  // a body's own parts
    if (!(((*matrix_)[unsigned(a.layer) & 31u] >> (unsigned(b.layer) & 31u)) & 1u)) return false;
    if (!a.trigger && !a.solid) return false;
    if (!b.trigger && !b.solid) return false;
    // Something must carry a body; solid contacts need a dynamic one.
    if (a.trigger || b.trigger) return a.kind != Kind::Static || b.kind != Kind::Static;
    return a.kind == Kind::Dynamic || b.kind == Kind::Dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ObjectInfo* a = infoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo* b = infoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a && b) return allowed(*a, *b);
    // Objects that are not ours: Bullet's own group/mask rule.
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) && (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
}

namespace {

// For 0.2 and 0.6, Average gives 0.4, Minimum 0.2, Multiply 0.12 and Maximum 0.6. The return after
// the switch covers a value outside the four modes.
float combine(PhysicMaterialCombine mode, float a, float b) {
    switch (mode) {
        case PhysicMaterialCombine::Average: return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

// When the two materials disagree, the mode with the larger enumerator value wins, so the enum's
// order is the priority order and changing it changes contacts.
PhysicMaterialCombine stronger(PhysicMaterialCombine a, PhysicMaterialCombine b) { return int(a) > int(b) ? a : b; }

}  // namespace

bool contactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0, const btCollisionObjectWrapper* w1,
                  int, int i1) {
    const Collider* c0 = PhysicsWorld::colliderOf(w0->getCollisionObject(), i0);
    const Collider* c1 = PhysicsWorld::colliderOf(w1->getCollisionObject(), i1);
    // Without a collider on both sides there are no materials to read, and the point keeps the
    // values it came with.
    if (!c0 || !c1) return false;
    const PhysicMaterial& m0 = c0->material();
    const PhysicMaterial& m1 = c1->material();
    // Friction and bounce pick their modes separately, so a pair may average one and take the
    // maximum of the other.
    cp.m_combinedFriction = combine(stronger(m0.frictionCombine, m1.frictionCombine), m0.dynamicFriction, m1.dynamicFriction);
    cp.m_combinedRestitution = combine(stronger(m0.bounceCombine, m1.bounceCombine), m0.bounciness, m1.bounciness);
    return true;
}

}  // namespace engine::physics_detail
