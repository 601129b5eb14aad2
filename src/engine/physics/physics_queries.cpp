// Ray casts, sphere casts and overlap tests against the running world.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet needs a finite segment; farther than this a hit's position would
// lose millimetres to float rounding anyway.
constexpr float kLongestRay = 1000.0f;

// Entry point of the queries: scene changes are pushed first, then the bounding boxes that
// Bullet's broadphase searches are refreshed. Without the second part a ray could miss a body that
// the last step moved out of its old box.
WorldImpl& readyWorld() {
    WorldImpl& w = PhysicsWorld::current().impl();
    w.sync();
    // While a step is running the refresh is left out and the flag stays set, so a later query
    // made outside the step still does it.
    if (w.aabbsStale && !w.stepping) {
        w.world.updateAabbs();  // bodies moved by the last step
        w.aabbsStale = false;
    }
    return w;
}

// UseGlobal is resolved when the query starts, so one query applies the same trigger rule to each
// candidate.
bool hitsTriggers(const WorldImpl& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// Our objects only, of the mask's layers, triggers as asked.
bool accepts(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
    // m_clientObject is the collision object that Bullet stored when it made the proxy.
    const ObjectInfo* info = infoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Objects without an ObjectInfo, such as ones added directly through dynamicsWorld(), are
    // never reported. With the default ray mask, bit 2 is clear, so an object on layer 2 is turned
    // down here.
    if (!info || !(mask & LayerMask::bit(info->layer))) return false;
    if (info->trigger) return triggers;
    return info->solid;
}

// Turns Bullet's result into a RaycastHit. The collider can come out null when the object does not
// map back to a component, so callers must check it before they keep the hit.
RaycastHit makeHit(const btCollisionObject* obj, int childIndex, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit h;
    h.point = toVec(point);
    // A near-zero normal cannot be normalized without dividing by almost nothing, so straight up
    // stands in for it.
    h.normal = toVec(normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized());
    h.distance = distance;
    h.collider = PhysicsWorld::colliderOf(obj, childIndex);
    h.rigidbody = PhysicsWorld::bodyOf(obj);
    // The body wins over the collider: a hit on a collider sitting on a child object reports the
    // transform of the body that carries it.
    if (h.rigidbody) h.transform = &h.rigidbody->transform();
    else if (h.collider) h.transform = &h.collider->transform();
    return h;
}

// For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape info the
// result is -1, which makes colliderOf fall back to the object's own collider or the first child.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Collects ray hits in one of two modes. With `all` set, hits must point to a vector that outlives
// the cast; otherwise only `closest` is filled.
struct RayCallback : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    std::uint32_t mask;
    bool triggers;
    bool all;
    std::vector<RaycastHit>* hits = nullptr;  // all hits, else only the closest
    std::optional<RaycastHit> closest;

    // Replaces Bullet's own group and mask comparison, so the layer collision matrix has no say in
    // what a query finds.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet may hand over the normal in the object's local space; the object's rotation then
        // brings it to world space.
        const btVector3 normal =
            normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 at `from` to 1 at `to`: on a 10 m segment a fraction of 0.25
        // gives a point, and so a distance, of 2.5 m.
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        RaycastHit h = makeHit(r.m_collisionObject, childOf(r.m_localShapeInfo), point, normal, (point - from).length());
        // Returning the unchanged fraction drops this hit without shortening the ray, so colliders
        // behind it can still be found.
        if (!h.collider) return m_closestHitFraction;
        if (all) {
            hits->push_back(h);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep looking
        }
        closest = h;
        m_collisionObject = r.m_collisionObject;
        // Lowering the fraction shortens the search. Bullet then passes on only hits that are no
        // farther, which is why the last one stored is the closest.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Builds the finite segment for a cast, or returns false and leaves from and to unset. Direction
// (0, 0, 2) with maxDistance 5 is scaled to unit length first, so the end lies 5 m along z, not
// 10.
bool segment(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(len > 1e-9f) || !(maxDistance > 0)) return false;
    // The default infinite distance ends up as kLongestRay here, and so does any larger finite
    // one.
    const float reach = std::min(maxDistance, kLongestRay);
    from = toBt(origin);
    to = toBt(origin + direction / len * reach);
    return true;
}

}  // namespace

// Needs a non-null transform. Hits returned by the queries have one, since those without a
// collider are dropped; a default-built RaycastHit does not.
GameObject& RaycastHit::gameObject() const { return transform->gameObject(); }

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    WorldImpl& w = readyWorld();
    RayCallback cb;
    if (!segment(origin, direction, maxDistance, cb.from, cb.to)) return std::nullopt;
    cb.mask = layerMask;
    cb.triggers = hitsTriggers(w, triggers);
    cb.all = false;
    w.world.rayTest(cb.from, cb.to, cb);
    return cb.closest;
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    WorldImpl& w = readyWorld();
    std::vector<RaycastHit> hits;
    RayCallback cb;
    if (!segment(origin, direction, maxDistance, cb.from, cb.to)) return hits;
    cb.mask = layerMask;
    cb.triggers = hitsTriggers(w, triggers);
    cb.all = true;
    cb.hits = &hits;
    w.world.rayTest(cb.from, cb.to, cb);
    // Bullet reports hits in the order it visits objects, not by distance. The stable sort keeps
    // that order for equal distances.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

namespace {

// The sweep counterpart of RayCallback, keeping only the closest hit.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    btVector3 from, to;
    std::uint32_t mask;
    bool triggers;
    std::optional<RaycastHit> closest;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // A hit must be strictly nearer than the one already kept, so on a tie the first reported
        // stays.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // This is how far the sphere's centre travels before touching, not the distance to the
        // contact point: a fraction of 0.3 on a 10 m sweep gives 3 m.
        const float distance = (to - from).length() * r.m_hitFraction;
        // Despite its name, m_hitPointLocal is taken as a world position, as Bullet's own
        // closest-sweep callback does.
        RaycastHit h = makeHit(r.m_hitCollisionObject, childOf(r.m_localShapeInfo), r.m_hitPointLocal, normal, distance);
        if (!h.collider) return m_closestHitFraction;
        closest = h;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Gathers the colliders that touch the probe. Bullet calls addSingleResult per contact point, so
// the same collider can turn up several times.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::uint32_t mask;
    bool triggers;
    std::vector<Collider*>* out;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(proxy, mask, triggers); }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet may put the probe on either side of the pair, so the other object and its child
        // index have to be picked together.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::colliderOf(other, probeFirst ? i1 : i0);
        // The search through the output keeps each collider once, while two children of one
        // compound still count as two.
        if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

}  // namespace

std::optional<RaycastHit> Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                              std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    WorldImpl& w = readyWorld();
    SweepCallback cb;
    if (!segment(origin, direction, maxDistance, cb.from, cb.to) || !(radius > 0)) return std::nullopt;
    cb.mask = layerMask;
    cb.triggers = hitsTriggers(w, triggers);
    // The shape lives on the stack, which is enough because the sweep finishes before this
    // function returns.
    btSphereShape sphere(radius);
    w.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), cb.from),
                            btTransform(btQuaternion::getIdentity(), cb.to), cb);
    return cb.closest;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    WorldImpl& w = readyWorld();
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world; contactTest needs only its shape and
    // transform.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.triggers = hitsTriggers(w, triggers);
    cb.out = &out;
    w.world.contactTest(&probe, cb);
    return out;
}

// The world stores which layers do collide, so the flag is inverted on the way in and again when
// read back.
void Physics::ignoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::current().setLayerCollision(a, b, !ignore); }

// Layers outside 0 to 31 read as ignored, because layersCollide returns false for them.
bool Physics::getIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::current().layersCollide(a, b); }

Vec3 Physics::gravity() { return PhysicsWorld::current().gravity(); }

void Physics::setGravity(const Vec3& g) { PhysicsWorld::current().setGravity(g); }

bool Physics::queriesHitTriggers() { return PhysicsWorld::current().queriesHitTriggers(); }

void Physics::setQueriesHitTriggers(bool on) { PhysicsWorld::current().setQueriesHitTriggers(on); }

void Physics::syncTransforms() { PhysicsWorld::current().sync(); }

// ---------------------------------------------------------------- layers

int LayerMask::nameToLayer(std::string_view name) { return PhysicsWorld::current().layerIndex(name); }

// Returns a copy, so the text stays unchanged if the layer is renamed later.
std::string LayerMask::layerToName(int layer) { return PhysicsWorld::current().layerName(layer); }

std::uint32_t LayerMask::getMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // Names are looked up on each call and so follow setLayerName. With the initial names, "Water"
    // and "UI" select layers 4 and 5.
    for (std::string_view n : names) mask |= bit(nameToLayer(n));
    return mask;
}

bool LayerMask::setLayerName(int layer, std::string name) { return PhysicsWorld::current().setLayerName(layer, std::move(name)); }

// ---------------------------------------------------------------- collision

GameObject& Collision::gameObject() const { return rigidbody ? rigidbody->gameObject() : collider->gameObject(); }

// Goes through gameObject(), so a collider on a child of a body yields the body's transform.
Transform& Collision::transform() const { return gameObject().transform(); }

}  // namespace engine
