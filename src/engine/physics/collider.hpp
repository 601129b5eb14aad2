#pragma once
// Collision shapes as components. A collider moves with the nearest RigidBody
// on its object or its parents; without one it is static. Sizes are in
// metres in the object's local frame and follow the object's world scale.
// The collider's layer is its object's layer (see LayerMask and
// Physics::ignoreLayerCollision).
//
// Triggers report onTriggerEnter/Stay/Exit instead of pushing back. Triggers
// and solids on one body never report each other. Event rules (pairs need at
// least one body): solid-solid contacts need a dynamic (non-kinematic) body
// on one side; trigger contacts need a body (kinematic or not) on one side.
//
// All colliders are copyable; a copy makes its own Bullet objects when it is
// registered. Changing a setting takes effect at the next physics sync.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class btCollisionShape;

namespace engine {

class RigidBody;

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface of a collider. Of two touching colliders' combine modes the later
// one in the list Average < Minimum < Multiply < Maximum is used.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;  // kept for content; Bullet has one friction coefficient
    float bounciness = 0;         // 0..1 (restitution)
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

namespace physics_detail {
struct ColliderRuntime;
}

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    // A disabled collider is out of the world at once (its trigger contacts
    // end with onTriggerExit, see PhysicsWorld).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m);
    // Offset of the shape's centre from the object's origin, local, metres.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // The body this collider moves with; null for a static collider or one
    // not yet in the world.
    RigidBody* attachedRigidbody() const;
    bool inWorld() const;

    // Engine use: the Bullet shape of this collider at a world scale (axes of
    // the object), centred on the collider's centre; null when it has none.
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const = 0;
    // Rough volume in m³ at scale 1, for the automatic centre of mass.
    virtual float volume() const = 0;
    // Triangle meshes and planes may only be static.
    virtual bool staticOnly() const { return false; }

    void onRegistered() override;
    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;
    physics_detail::ColliderRuntime* runtime() const { return rt_.get(); }
    bool wanted() const;  // enabled, registered, object active and alive

protected:
    void shapeChanged();  // size-like settings changed: rebuild at the next sync

private:
    bool enabled_ = true;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    Vec3 center_{0, 0, 0};
    std::unique_ptr<physics_detail::ColliderRuntime> rt_;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const Vec3& size = {1, 1, 1}, const Vec3& center = {0, 0, 0});
    const Vec3& size() const { return size_; }  // full edge lengths
    void setSize(const Vec3& s);
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    float volume() const override { return size_.x * size_.y * size_.z; }

private:
    Vec3 size_;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = {0, 0, 0});
    float radius() const { return radius_; }
    void setRadius(float r);
    // Under non-uniform scale the largest axis scales the radius.
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    float volume() const override;

private:
    float radius_;
};

class CapsuleCollider : public Collider {
public:
    // direction: 0 = x, 1 = y, 2 = z axis of the object. height is the full
    // length, caps included (at least 2 × radius).
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, int direction = 1, const Vec3& center = {0, 0, 0});
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(int axis);
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    float volume() const override;

private:
    float radius_;
    float height_;
    int direction_;
};

// The convex hull of points given in the object's local frame (plus center).
class ConvexHullCollider : public Collider {
public:
    explicit ConvexHullCollider(std::vector<Vec3> points = {});
    const std::vector<Vec3>& points() const { return points_; }
    void setPoints(std::vector<Vec3> points);
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    float volume() const override;

private:
    std::vector<Vec3> points_;
};

// Triangles in the object's local frame; shared, immutable once handed over.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// A static triangle mesh (arena floors and walls). On an object with a body
// it is left out of the world and a warning is logged.
class MeshCollider : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh = nullptr);
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    float volume() const override { return 0; }
    bool staticOnly() const override { return true; }

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

// An endless static plane through the collider's centre, facing the object's
// up axis; the cheapest ground there is. Static only, like MeshCollider.
class PlaneCollider : public Collider {
public:
    PlaneCollider() = default;
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    float volume() const override { return 0; }
    bool staticOnly() const override { return true; }
};

}  // namespace engine
