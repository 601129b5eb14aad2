/*
 * Turns colliders into world-space triangles for a navigation bake. The two collectNavGeometry
 * functions walk object trees and let isStaticNavCollider decide which colliders count;
 * addCollider then handles each one by its type. The helpers append to one shared pair of lists,
 * so each takes the vertex count as its base before adding and offsets its own indices by it.
 * Planes have no extent of their own and go to a separate list.
 */
#include "engine/nav/nav_geometry.hpp"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The 1 in the fourth component makes the matrix's translation count; the result's fourth
// component is dropped without a division.
Vec3 apply(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1)); }

void addBox(NavGeometry& g, const Mat4& m, const Vec3& centre, const Vec3& half) {
    const int base = int(g.vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side in x, y and z, so corner 5 (binary 101) is +x, -y,
        // +z. kFaces depends on this numbering: {0, 1, 3, 2} is the face at -z, listed round its
        // rim.
        const Vec3 s((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        g.vertices.push_back(apply(m, centre + s * half));
    }
    // Two triangles per face; the winding does not matter to the bake.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : kFaces) {
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) g.indices.push_back(base + k);
    }
}

// A prism of `sides` round `axis` (0, 1, 2 of the object's frame), closed at both ends.
void addPrism(NavGeometry& g, const Mat4& m, const Vec3& centre, int axis, float radius, float halfLength, int sides) {
    // The other two axes in cyclic order: axis 1 gives u = 2 and v = 0.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // The ring at -halfLength takes the first `sides` slots and the ring at +halfLength the next,
    // so vertex i of the far ring is base + sides + i.
    const int base = int(g.vertices.size());
    for (int end = 0; end < 2; ++end) {
        for (int i = 0; i < sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            Vec3 p = centre;
            p[axis] += end ? halfLength : -halfLength;
            p[u] += radius * std::cos(a);
            p[v] += radius * std::sin(a);
            g.vertices.push_back(apply(m, p));
        }
    }
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        for (int k : {i, j, sides + j, i, sides + j, sides + i}) g.indices.push_back(base + k);
    }
    // Fans each end from its ring's first vertex, which gives sides - 2 triangles: 6 for an
    // eight-sided prism.
    for (int end = 0; end < 2; ++end)
        for (int i = 1; i + 1 < sides; ++i)
            for (int k : {0, i, i + 1}) g.indices.push_back(base + end * sides + k);
}

void addSphere(NavGeometry& g, const Vec3& worldCentre, float r) {
    // Rings of a low-poly globe; a few cells of the bake are all that matters.
    constexpr int kRings = 6, kSegments = 10;
    const int base = int(g.vertices.size());
    // One row more than kRings, so the first and last rows are the poles, where the ten vertices
    // fall together. Quads touching a pole have one triangle with practically no area.
    for (int i = 0; i <= kRings; ++i) {
        const float phi = kPi * float(i) / kRings;
        for (int j = 0; j < kSegments; ++j) {
            const float th = 2 * kPi * float(j) / kSegments;
            g.vertices.push_back(worldCentre + r * Vec3(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)));
        }
    }
    for (int i = 0; i < kRings; ++i)
        for (int j = 0; j < kSegments; ++j) {
            const int a = base + i * kSegments + j, b = base + i * kSegments + (j + 1) % kSegments;
            const int c = a + kSegments, d = b + kSegments;
            for (int k : {a, b, d, a, d, c}) g.indices.push_back(k);
        }
}

void addHull(NavGeometry& g, const Mat4& m, const Vec3& centre, const std::vector<Vec3>& pts) {
    if (pts.size() < 4) return;
    std::vector<float> coords;
    coords.reserve(pts.size() * 3);
    for (const Vec3& p : pts) {
        const Vec3 w = apply(m, centre + p);
        coords.insert(coords.end(), {w.x, w.y, w.z});
    }
    btConvexHullComputer hull;
    if (hull.compute(coords.data(), 3 * sizeof(float), int(pts.size()), 0, 0) <= 0) return;
    const int base = int(g.vertices.size());
    for (int i = 0; i < hull.vertices.size(); ++i) {
        const btVector3& v = hull.vertices[i];
        g.vertices.push_back({float(v.x()), float(v.y()), float(v.z())});
    }
    for (int f = 0; f < hull.faces.size(); ++f) {
        // Fan out each face from its first edge's source.
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const int a = first->getSourceVertex();
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        while (e->getTargetVertex() != a) {
            for (int k : {a, e->getSourceVertex(), e->getTargetVertex()}) g.indices.push_back(base + k);
            e = e->getNextEdgeOfFace();
        }
    }
}

float maxAbs(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// The object's own active state is not looked at, so callers decide whether an inactive start
// counts; an inactive child is skipped with its whole subtree.
void collect(NavGeometry& g, const GameObject& obj) {
    for (const auto& c : obj.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && isStaticNavCollider(*col)) g.addCollider(*col);
    for (Transform* child : obj.transform().children())
        if (child->gameObject().activeSelf()) collect(g, child->gameObject());
}

}  // namespace

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int base = int(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addCollider(const Collider& c) {
    const Transform& t = c.transform();
    const Mat4 m = t.localToWorldMatrix();
    const Vec3 scale = t.lossyScale();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        addBox(*this, m, c.center(), box->size() * 0.5f);
    } else if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        // The radius does not pass through the matrix, so it is scaled by the largest axis: scale
        // (1, -3, 2) turns radius 0.5 into 1.5. A stretched sphere is added as a round one.
        addSphere(*this, apply(m, c.center()), s->radius() * maxAbs(scale));
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        // An upright prism as tall as the capsule: it only has to block.
        const int axis = std::clamp(cap->direction(), 0, 2);
        // A capsule lower than twice its radius still reaches as far as its round ends: height 1
        // and radius 0.8 give 0.8, not 0.5. The matrix applies the scale later.
        const float half = std::max(cap->height() * 0.5f, cap->radius());
        addPrism(*this, m, c.center(), axis, cap->radius(), half, 8);
    } else if (auto* hull = dynamic_cast<const ConvexHullCollider*>(&c)) {
        addHull(*this, m, c.center(), hull->points());
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        if (!mesh->mesh()) return;
        const int base = int(vertices.size());
        for (const Vec3& v : mesh->mesh()->vertices) vertices.push_back(apply(m, c.center() + v));
        const int n = int(mesh->mesh()->vertices.size());
        for (std::uint32_t i : mesh->mesh()->indices)
            if (int(i) < n) indices.push_back(base + int(i));
        // Keeps the list a multiple of three, which triangleCount and the next collider's
        // triangles rely on.
        indices.resize(indices.size() - (indices.size() % 3));
    } else if (dynamic_cast<const PlaneCollider*>(&c)) {
        // The baked area is unknown while colliders are still being gathered, so NavMesh::bake
        // cuts the plane to size later.
        planes.push_back({apply(m, c.center()), glm::normalize(t.up())});
    }
}

// Goes by the indices, so vertices that no triangle uses do not widen the box. On false, min and
// max are left untouched.
bool NavGeometry::bounds(Vec3& min, Vec3& max) const {
    if (indices.empty()) return false;
    min = Vec3(std::numeric_limits<float>::max());
    max = Vec3(std::numeric_limits<float>::lowest());
    for (int i : indices) {
        min = glm::min(min, vertices[std::size_t(i)]);
        max = glm::max(max, vertices[std::size_t(i)]);
    }
    return true;
}

bool isStaticNavCollider(const Collider& c) {
    if (!c.enabled() || c.isTrigger()) return false;
    const GameObject& obj = c.gameObject();
    if (obj.layer() == kUILayer) return false;
    // The presence of a body is enough to rule the collider out, whatever kind of body it is.
    return obj.getInParent<RigidBody>() == nullptr;
}

NavGeometry collectNavGeometry(const Scene& scene) {
    NavGeometry g;
    for (GameObject* root : scene.rootObjects())
        if (root->activeSelf()) collect(g, *root);
    return g;
}

NavGeometry collectNavGeometry(const GameObject& root) {
    NavGeometry g;
    // Parents of root are not walked, yet isStaticNavCollider still looks up through them, so a
    // tree below a rigid body yields nothing.
    collect(g, root);
    return g;
}

}  // namespace engine
