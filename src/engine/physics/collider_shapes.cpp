// The Bullet shape of each collider kind, built at a given world scale.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

using physics_detail::toBt;

namespace {

// Lower bound for half extents and radii, so a zero size or scale still gives Bullet a shape with
// some extent.
constexpr float kMinSize = 1e-4f;

// Bullet's triangle mesh only borrows its vertices and indices: the shape
// keeps them alive (the holder base is built before the Bullet base).
struct MeshHolder {
    // Describes the mesh's vectors in place, without copying: 36 indices make 12 triangles, 12
    // bytes apart. One or two leftover indices are dropped by the division.
    MeshHolder(std::shared_ptr<const TriangleMesh> m, const Vec3& scale) : mesh(std::move(m)) {
        btIndexedMesh part;
        part.m_numTriangles = int(mesh->indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
        part.m_triangleIndexStride = 3 * int(sizeof(std::uint32_t));
        part.m_numVertices = int(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
        part.m_vertexStride = int(sizeof(Vec3));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(part, PHY_INTEGER);
        // Bullet applies the scale while reading, so the shared mesh stays unscaled and can serve
        // colliders of different scales.
        array.setScaling(toBt(scale));
    }
    std::shared_ptr<const TriangleMesh> mesh;
    btTriangleIndexVertexArray array;
};

class MeshShape : private MeshHolder, public btBvhTriangleMeshShape {
public:
    // The Bullet base builds its bounding tree right here, reading the vertices through array;
    // true selects the compressed form of that tree.
    MeshShape(std::shared_ptr<const TriangleMesh> m, const Vec3& scale)
        : MeshHolder(std::move(m), scale), btBvhTriangleMeshShape(&array, true) {}
};

float maxOf(const Vec3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

// The base constructor takes no centre. No runtime record exists yet, so setCenter() merely stores
// it.
BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(glm::abs(size)) { setCenter(center); }

void BoxCollider::setSize(const Vec3& s) {
    // A negative edge counts by its length, so volume() cannot turn negative.
    size_ = glm::abs(s);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
    // Bullet wants half extents: an edge of 2 at scale 3 gives 3.
    const Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(kMinSize));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // The margin sits inside the box; thin boxes (walls) need a thinner one.
    shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(std::abs(radius)) { setCenter(center); }

void SphereCollider::setRadius(float r) {
    radius_ = std::abs(r);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
    // A radius of 0.5 at scale (1, 2, 3) becomes 1.5.
    return std::make_unique<btSphereShape>(std::max(radius_ * maxOf(scale), kMinSize));
}

float SphereCollider::volume() const { return 4.0f / 3.0f * std::numbers::pi_v<float> * radius_ * radius_ * radius_; }

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const Vec3& center)
    : radius_(std::abs(radius)), height_(std::abs(height)), direction_(std::clamp(direction, 0, 2)) {
    setCenter(center);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::abs(r);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::abs(h);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
    const int a = direction_;
    // The two axes across the capsule; for a = 1 they are 2 and 0. The larger scale wins, as a
    // capsule's cross-section has to stay round.
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    const float r = std::max(radius_ * across, kMinSize);
    // Bullet's height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1. A height
    // below the diameter gives 0, which is a sphere.
    const float cylinder = std::max(height_ * scale[a] - 2 * r, 0.0f);
    switch (a) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        // Bullet's plain capsule stands along y, so it serves direction 1.
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float CapsuleCollider::volume() const {
    const float pi = std::numbers::pi_v<float>;
    const float cylinder = std::max(height_ - 2 * radius_, 0.0f);
    // The two caps together make one full sphere. Radius 0.5 and height 2 give about 0.785 + 0.524
    // = 1.309.
    return pi * radius_ * radius_ * cylinder + 4.0f / 3.0f * pi * radius_ * radius_ * radius_;
}

ConvexHullCollider::ConvexHullCollider(std::vector<Vec3> points) : points_(std::move(points)) {}

void ConvexHullCollider::setPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::createShape(const Vec3& scale) const {
    if (points_.empty()) return nullptr;
    auto shape = std::make_unique<btConvexHullShape>();
    // The false puts off the bounding box until all points are in; recalcLocalAabb() then computes
    // it once, and without that call it would not fit the points.
    for (const Vec3& p : points_) shape->addPoint(toBt(p * scale), false);
    shape->recalcLocalAabb();
    shape->setMargin(0.01f);  // Bullet grows hulls by their margin
    return shape;
}

float ConvexHullCollider::volume() const {
    if (points_.empty()) return 0;
    // Starts from a real point and not from the origin, which would stretch the box for points
    // that all lie to one side.
    Vec3 mn = points_.front(), mx = points_.front();
    for (const Vec3& p : points_) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    const Vec3 d = mx - mn;
    // Points spanning 2 x 1 x 3 give 3; points in one axis-aligned plane give 0.
    return d.x * d.y * d.z * 0.5f;  // a hull fills about half its box
}

MeshCollider::MeshCollider(std::shared_ptr<const TriangleMesh> mesh) : mesh_(std::move(mesh)) {}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) const {
    if (!mesh_ || mesh_->indices.size() < 3 || mesh_->vertices.empty()) return nullptr;
    // Bullet does not check indices itself and would read past the vertices, so a single bad one
    // rejects the whole mesh. This costs one pass over the indices for each shape built.
    for (std::uint32_t i : mesh_->indices)
        if (i >= mesh_->vertices.size()) return nullptr;  // a broken mesh collides with nothing
    return std::make_unique<MeshShape>(mesh_, scale);
}

// The scale has no effect on an endless plane. Normal (0, 1, 0) with constant 0 runs through the
// shape's own origin.
std::unique_ptr<btCollisionShape> PlaneCollider::createShape(const Vec3&) const {
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace engine
