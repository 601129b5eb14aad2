// The procedural shapes of Mesh.
#include <algorithm>
#include <cmath>

#include "engine/render/mesh.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; every triangle is turned to face the
// average normal of its vertices, so shapes cannot end up inside out.
struct ShapeBuilder {
    std::vector<Vertex> v;
    // Indices into v, three per triangle.
    std::vector<std::uint32_t> i;

    std::uint32_t add(const Vec3& p, const Vec3& n, const Vec2& uv) {
        v.push_back({p, n, uv, 0xFFFFFFFFu});
        return std::uint32_t(v.size() - 1);
    }
    // The corners may come in either winding, as long as their normals are set: those decide which
    // side is the front.
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, face) < 1e-20f) return;  // degenerate (poles of a sphere)
        // The sum serves as well as the average, because only the sign of the dot product is used.
        const Vec3 want = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, want) < 0) std::swap(b, c);
        i.insert(i.end(), {a, b, c});
    }
    // Corners must follow the outline, since the split runs along the a-c diagonal. If one half
    // has no area, as at a pole, the other half is still kept.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // Moves both lists out, so the builder is finished after this call.
    Mesh build() { return Mesh(std::move(v), std::move(i)); }
};

// Rows of rings around y: ring k has radius r[k] at height y[k] with normals n(k, angle).
template <class RingFn>
void revolve(ShapeBuilder& b, int rows, int segments, RingFn ring) {
    // Indices start from what the builder already holds, so a shape can be put together from
    // several parts.
    const auto first = std::uint32_t(b.v.size());
    for (int k = 0; k <= rows; ++k) {
        // The last column repeats the first at a full turn. Without it the final strip of quads
        // would run u from nearly 1 back to 0 and squeeze the whole texture into it.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            Vec3 p, n;
            float vcoord;
            ring(k, a, p, n, vcoord);
            b.add(p, n, {float(s) / float(segments), vcoord});
        }
    }
    const auto stride = std::uint32_t(segments + 1);
    for (int k = 0; k < rows; ++k)
        for (int s = 0; s < segments; ++s) {
            // With 3 segments the stride is 4, so k = 1, s = 2 gives a = 6 and the quad 6, 7, 11,
            // 10.
            const std::uint32_t a = first + std::uint32_t(k) * stride + std::uint32_t(s);
            b.quad(a, a + 1, a + stride + 1, a + stride);
        }
}

// A flat cap with vertices of its own, so its normals stay vertical and the rim shades as a hard
// edge. The sign of ny picks the side it faces.
void disc(ShapeBuilder& b, float radius, float y, float ny, int segments) {
    // A cone that ends in a point needs no cap there.
    if (radius <= 0) return;
    const std::uint32_t c = b.add({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * float(s) / float(segments);
        b.add({std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0},
              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The centre is c and the rim starts at c + 1; the repeated rim vertex closes the fan without
    // wrapping the index.
    for (int s = 0; s < segments; ++s) b.tri(c, c + 1 + std::uint32_t(s), c + 2 + std::uint32_t(s));
}

// Positive when b lies counter-clockwise from a, zero when they are parallel.
float cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    // Expects a, b, c counter-clockwise. Points on an edge count as inside, so an ear that touches
    // another corner is not clipped.
    return cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise (positive area) simple polygon.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& pts) {
    std::vector<std::uint32_t> out;
    // The corners not yet clipped, in outline order. For a square, the first ear is 3, 0, 1; that
    // removes corner 0 and leaves 1, 2, 3 as the last triangle.
    std::vector<std::uint32_t> ring(pts.size());
    for (std::size_t k = 0; k < pts.size(); ++k) ring[k] = std::uint32_t(k);
    std::size_t guard = 0;
    while (ring.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const std::uint32_t ia = ring[(k + ring.size() - 1) % ring.size()], ib = ring[k],
                                ic = ring[(k + 1) % ring.size()];
            const Vec2 &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross2(b - a, c - b) <= 0) continue;  // reflex or flat corner
            bool inside = false;
            for (std::uint32_t o : ring)
                if (o != ia && o != ib && o != ic && inTriangle(pts[o], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Only the ear's tip goes; its neighbours now form new corners, so the search starts
            // again from the front of the ring.
            ring.erase(ring.begin() + std::ptrdiff_t(k));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: keep what was found
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace

// Faces do not share vertices: 24 in all, so normals stay flat and each face gets the full
// texture.
Mesh Mesh::box(const Vec3& size) {
    ShapeBuilder b;
    const Vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it.
    const struct {
        Vec3 n, u, v;
    } faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        // The unit axes pick out half extents. For size (2, 4, 6) the +x face has c = (1, 0, 0),
        // du = (0, 0, -3) and dv = (0, 2, 0), so its first corner is (1, -2, 3).
        const Vec3 c = f.n * h, du = f.u * h, dv = f.v * h;
        const std::uint32_t a = b.add(c - du - dv, f.n, {0, 1});
        const std::uint32_t q = b.add(c + du - dv, f.n, {1, 1});
        const std::uint32_t r = b.add(c + du + dv, f.n, {1, 0});
        const std::uint32_t s = b.add(c - du + dv, f.n, {0, 0});
        b.quad(a, q, r, s);
    }
    return b.build();
}

Mesh Mesh::sphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    ShapeBuilder b;
    revolve(b, rings, segments, [&](int k, float a, Vec3& p, Vec3& n, float& vc) {
        // The polar angle runs from 0 at the top to pi at the bottom. Row 0 collapses into one
        // point, where tri drops the empty half of each quad.
        const float t = kPi * float(k) / float(rings);
        n = {std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a)};
        p = n * radius;
        vc = float(k) / float(rings);
    });
    return b.build();
}

Mesh Mesh::cone(float bottomRadius, float topRadius, float height, int segments) {
    segments = std::max(3, segments);
    ShapeBuilder b;
    const float h = height * 0.5f;
    const float slope = bottomRadius - topRadius;
    revolve(b, 1, segments, [&](int k, float a, Vec3& p, Vec3& n, float& vc) {
        const float r = k == 0 ? topRadius : bottomRadius;
        p = {std::cos(a) * r, k == 0 ? h : -h, std::sin(a) * r};
        // Perpendicular to the side line, which moves outward by slope while it drops by height.
        // With bottom radius 1, top 0 and height 1 the normal leans up by 45 degrees. Both rows
        // use the same formula, so even a pointed tip has a usable normal per segment.
        n = glm::normalize(Vec3(std::cos(a) * height, slope, std::sin(a) * height));
        vc = float(k);
    });
    disc(b, topRadius, h, 1, segments);
    disc(b, bottomRadius, -h, -1, segments);
    return b.build();
}

// Equal radii make the slope zero, so the side normals come out horizontal.
Mesh Mesh::cylinder(float radius, float height, int segments) { return cone(radius, radius, height, segments); }

Mesh Mesh::capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // The height includes both caps. Radius 1 and height 3 leave a half length of 0.5; a height
    // below twice the radius gives a plain sphere, taller than asked.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2 * (half + radius);
    ShapeBuilder b;
    // Top cap rows, then bottom cap rows; the step between them is the straight part.
    revolve(b, 2 * capRings + 1, segments, [&](int k, float a, Vec3& p, Vec3& n, float& vc) {
        // With capRings = 2, rows 0 to 2 cover 0 to 90 degrees and rows 3 to 5 cover 90 to 180.
        // Rows 2 and 3 share their normals and differ only in height, which makes the straight
        // wall.
        const bool top = k <= capRings;
        const float t = top ? 0.5f * kPi * float(k) / float(capRings)
                            : 0.5f * kPi + 0.5f * kPi * float(k - capRings - 1) / float(capRings);
        n = {std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a)};
        p = n * radius + Vec3(0, top ? half : -half, 0);
        // Measured by height and not by row, so the texture is not bunched up in the caps.
        vc = (total * 0.5f - p.y) / total;
    });
    return b.build();
}

// Lies in the xz plane around the origin, facing +y; the texture's v is 1 at the -z edge and 0 at
// the +z edge.
Mesh Mesh::plane(float width, float depth, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    ShapeBuilder b;
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            const float u = float(x) / float(cellsX), w = float(z) / float(cellsZ);
            b.add({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, {0, 1, 0}, {u, 1 - w});
        }
    const auto stride = std::uint32_t(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            // Vertices are stored row by row along x: with 2 cells in x, cell (1, 1) starts at
            // vertex 4 and uses 4, 5, 8, 7.
            const std::uint32_t a = std::uint32_t(z) * stride + std::uint32_t(x);
            b.quad(a, a + 1, a + stride + 1, a + stride);
        }
    return b.build();
}

// The outline lies in xy and is extended along z to half the depth on either side. Fewer than
// three points or no area give an empty mesh.
Mesh Mesh::extrude(std::span<const Vec2> polygon, float depth) {
    std::vector<Vec2> pts(polygon.begin(), polygon.end());
    // Drop a closing point equal to the first.
    if (pts.size() > 1 && glm::length(pts.front() - pts.back()) < 1e-7f) pts.pop_back();
    if (pts.size() < 3) return {};
    float area = 0;
    // The shoelace sum is twice the signed area, positive for a counter-clockwise outline.
    for (std::size_t k = 0; k < pts.size(); ++k) area += cross2(pts[k], pts[(k + 1) % pts.size()]);
    if (std::abs(area) < 1e-12f) return {};
    // Both triangulate and the wall normals below rely on counter-clockwise order.
    if (area < 0) std::reverse(pts.begin(), pts.end());

    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
    const float h = depth * 0.5f;
    ShapeBuilder b;
    // Indices into pts, used for both caps; on the back one tri reverses the winding because the
    // normals point to -z.
    const std::vector<std::uint32_t> caps = triangulate(pts);
    for (float side : {1.0f, -1.0f}) {
        const auto first = std::uint32_t(b.v.size());
        for (const Vec2& p : pts) b.add({p.x, p.y, side * h}, {0, 0, side}, {(p.x - lo.x) / span.x, 1 - (p.y - lo.y) / span.y});
        for (std::size_t k = 0; k + 2 < caps.size(); k += 3) b.tri(first + caps[k], first + caps[k + 1], first + caps[k + 2]);
    }
    // Measured first so that u runs from 0 to 1 once around the walls, in proportion to edge
    // length.
    float perimeter = 0;
    for (std::size_t k = 0; k < pts.size(); ++k) perimeter += glm::length(pts[(k + 1) % pts.size()] - pts[k]);
    float run = 0;
    for (std::size_t k = 0; k < pts.size(); ++k) {
        const Vec2 p = pts[k], q = pts[(k + 1) % pts.size()];
        const Vec2 e = q - p;
        const float len = glm::length(e);
        // Must come before the division by len.
        if (len < 1e-9f) continue;
        const Vec3 n(e.y / len, -e.x / len, 0);  // outward for a counter-clockwise outline
        const float u0 = run / perimeter, u1 = (run + len) / perimeter;
        run += len;
        // Walls get their own vertices, so corners of the outline stay sharp.
        const std::uint32_t a = b.add({p.x, p.y, -h}, n, {u0, 1});
        const std::uint32_t c = b.add({q.x, q.y, -h}, n, {u1, 1});
        const std::uint32_t d = b.add({q.x, q.y, h}, n, {u1, 0});
        const std::uint32_t f = b.add({p.x, p.y, h}, n, {u0, 0});
        b.quad(a, c, d, f);
    }
    return b.build();
}

}  // namespace engine
