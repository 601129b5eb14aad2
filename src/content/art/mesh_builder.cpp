/*
 * Gathers flat-shaded faces and whole meshes into one shared vertex list and index list, then
 * hands both over as a single mesh. Quads and boxes end up in the polygon fan, while triangles and
 * appended meshes write to the lists directly. Each shape takes the current vertex count as its
 * base before adding vertices, so its indices stay right whatever came before. A facing direction,
 * not the order of the corners, decides which way a face's normal and winding point.
 */
#include "content/art/mesh_builder.hpp"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace art {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A sliver with almost no area has no usable direction; straight up avoids dividing by zero.
    return len > 1e-12f ? n / len : Vec3(0, 1, 0);
}

}  // namespace

void MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color, const Vec3& facing) {
    Vec3 n = faceNormal(a, b, c);
    const bool flip = glm::dot(n, facing) < 0;
    if (flip) n = -n;
    const std::uint32_t packed = color.packed();
    const auto base = std::uint32_t(vertices_.size());
    vertices_.push_back({a, n, {0, 0}, packed});
    vertices_.push_back({b, n, {1, 0}, packed});
    vertices_.push_back({c, n, {1, 1}, packed});
    // Swapping the last two indices turns the winding to match the negated normal. A dot product
    // of exactly zero keeps the caller's order.
    indices_.insert(indices_.end(), {base, flip ? base + 2 : base + 1, flip ? base + 1 : base + 2});
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                       const Vec3& facing) {
    quadUV(a, b, c, d, {0, 1}, {1, 1}, {1, 0}, {0, 0}, color, facing);
}

void MeshBuilder::quadUV(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& ta,
                         const Vec2& tb, const Vec2& tc, const Vec2& td, const Color& color, const Vec3& facing) {
    // A quad's vector area is cross(c - a, d - b) / 2: the polygon's normal, robust
    // when one corner pair is degenerate; its fan is (a, b, c), (a, c, d).
    const Vec3 corners[4] = {a, b, c, d};
    const Vec2 uv[4] = {ta, tb, tc, td};
    polygonUV(corners, uv, color, facing);
}

void MeshBuilder::polygonUV(std::span<const Vec3> corners, std::span<const Vec2> uv, const Color& color,
                            const Vec3& facing) {
    // Too few corners, or a UV count that differs, adds nothing and reports nothing.
    if (corners.size() < 3 || uv.size() != corners.size()) return;
    // Newell's normal: robust for any convex polygon, whatever corner is degenerate.
    Vec3 n(0, 0, 0);
    // The cross products sum to twice the area vector. The unit square (0,0), (1,0), (1,1), (0,1)
    // in the xy plane gives (0,0,2), normalised to (0,0,1).
    for (std::size_t i = 0; i < corners.size(); ++i) n += glm::cross(corners[i], corners[(i + 1) % corners.size()]);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    const bool flip = glm::dot(n, facing) < 0;
    if (flip) n = -n;
    const std::uint32_t packed = color.packed();
    const auto base = std::uint32_t(vertices_.size());
    for (std::size_t i = 0; i < corners.size(); ++i) vertices_.push_back({corners[i], n, uv[i], packed});
    // Every triangle shares corner 0: five corners give (0,1,2), (0,2,3), (0,3,4). This covers the
    // outline only if it is convex.
    for (std::uint32_t i = 1; i + 1 < std::uint32_t(corners.size()); ++i)
        indices_.insert(indices_.end(), {base, flip ? base + i + 1 : base + i, flip ? base + i : base + i + 1});
}

void MeshBuilder::box(const Vec3& center, const Vec3& size, const Color& color, unsigned faces) {
    box(translation(center), size, color, faces);
}

void MeshBuilder::box(const Mat4& t, const Vec3& size, const Color& color, unsigned faces) {
    const Vec3 h = size * 0.5f;
    // Takes corner signs of -1 or 1: with size (2,4,6), p(1,-1,-1) is (1,-2,-3) before the
    // transform.
    auto p = [&](float x, float y, float z) { return Vec3(t * Vec4(x * h.x, y * h.y, z * h.z, 1)); };
    const Vec3 c = Vec3(t * Vec4(0, 0, 0, 1));
    // Each face is turned away from the box's centre, which holds under any affine transform.
    auto face = [&](unsigned bit, Vec3 a, Vec3 b, Vec3 cc, Vec3 d) {
        if (!(faces & bit)) return;
        const Vec3 mid = (a + b + cc + d) * 0.25f;
        quad(a, b, cc, d, color, mid - c);
    };
    // Corners are listed counter-clockwise seen from outside, so the flip only acts when the
    // transform mirrors the box.
    face(kFaceRight, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));
    face(kFaceLeft, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));
    face(kFaceTop, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));
    face(kFaceBottom, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));
    face(kFaceFront, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));
    face(kFaceBack, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));
}

void MeshBuilder::append(const engine::Mesh& part, const Mat4& t, const Color& tint) {
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1,1,0) into (0.5,1,0) before normalising. It needs an invertible transform, so no axis may
    // be scaled to zero.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(t));
    // A negative determinant means the transform reverses winding, which the index swap below
    // undoes.
    const bool mirrored = glm::determinant(glm::mat3(t)) < 0;
    const bool tinted = !(tint == Color::white());
    const auto base = std::uint32_t(vertices_.size());
    vertices_.reserve(vertices_.size() + part.vertices().size());
    for (engine::Vertex v : part.vertices()) {
        v.position = Vec3(t * Vec4(v.position, 1.0f));
        const Vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : Vec3(0, 1, 0);
        if (tinted) v.color = (Color::unpack(v.color) * tint).packed();
        vertices_.push_back(v);
    }
    const auto& pi = part.indices();
    indices_.reserve(indices_.size() + pi.size());
    // Indices left over after the last full triple are dropped.
    for (std::size_t i = 0; i + 2 < pi.size(); i += 3) {
        indices_.push_back(base + pi[i]);
        indices_.push_back(base + (mirrored ? pi[i + 2] : pi[i + 1]));
        indices_.push_back(base + (mirrored ? pi[i + 1] : pi[i + 2]));
    }
}

engine::Mesh MeshBuilder::build() {
    engine::Mesh m(std::move(vertices_), std::move(indices_));
    // A moved-from vector has unspecified contents; clearing makes the next shape start at index
    // 0.
    vertices_.clear();
    indices_.clear();
    return m;
}

Mat4 translation(const Vec3& t) { return glm::translate(Mat4(1.0f), t); }

Mat4 pose(const Vec3& t, const Vec3& eulerDegrees, const Vec3& scale) {
    // The rightmost factor acts first: unrotated, with scale 2 and t (5,0,0), the point (1,0,0)
    // lands at (7,0,0).
    return glm::translate(Mat4(1.0f), t) * glm::mat4_cast(engine::fromEuler(eulerDegrees)) *
           glm::scale(Mat4(1.0f), scale);
}

}  // namespace art
