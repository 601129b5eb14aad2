/*
 * Holds the settings shared by all collider kinds and tells the physics world when they change.
 * Setters store the value and mark the collider, leaving the Bullet objects to the world. The
 * record rt_ exists from onRegistered() until the owner is destroyed; outside that span a setter
 * only stores its value.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

Collider::Collider() = default;

Collider::Collider(const Collider& o)
    : Component(o), enabled_(o.enabled_), isTrigger_(o.isTrigger_), material_(o.material_), center_(o.center_) {}

Collider::~Collider() {
    // Only for a collider whose onOwnerDestroyed() did not run, as that resets rt_.
    if (rt_) rt_->world->forgetCollider(*this, true);
}

bool Collider::wanted() const {
    return enabled_ && rt_ && registered() && hasOwner() && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

void Collider::onRegistered() {
    WorldImpl& w = worldOf(*this);
    rt_ = std::make_unique<ColliderRuntime>();
    rt_->world = &w;
    rt_->tr = &transform();
    rt_->seq = w.nextSeq++;
    // The registration number doubles as the id.
    rt_->info.id = rt_->seq;
    w.colliders.push_back(this);
    w.markCollider(*this);
}

void Collider::onOwnerActivated() {
    if (rt_) rt_->world->markCollider(*this);
}

void Collider::onOwnerDeactivated() {
    if (rt_) rt_->world->markCollider(*this);
}

void Collider::onOwnerDestroyed() {
    if (!rt_) return;
    rt_->world->forgetCollider(*this, false);
    rt_.reset();
}

void Collider::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (rt_) rt_->world->markCollider(*this);
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (rt_) rt_->world->markCollider(*this);
}

void Collider::setMaterial(const PhysicMaterial& m) {
    material_ = m;  // new contact points combine it; the body's fallback values follow at its next build
    if (rt_ && rt_->owner && rt_->owner->runtime() && rt_->owner->inWorld()) rt_->world->refreshSettings(*rt_->owner);
}

void Collider::setCenter(const Vec3& c) {
    // The shape itself stays the same, so unlike shapeChanged() this leaves shapeDirty alone.
    center_ = c;
    if (rt_) rt_->world->markCollider(*this);
}

void Collider::shapeChanged() {
    if (!rt_) return;
    rt_->shapeDirty = true;
    rt_->world->markCollider(*this);
}

RigidBody* Collider::attachedRigidbody() const { return rt_ ? rt_->owner : nullptr; }

bool Collider::inWorld() const { return rt_ && (rt_->objectInWorld || rt_->inBody); }

}  // namespace engine
