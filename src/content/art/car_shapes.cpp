#include "content/art/car_shapes.hpp"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/mesh_builder.hpp"

namespace art {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

engine::Mesh profileSolid(std::span<const ProfilePoint> outline) {
    std::vector<Vec2> poly;
    poly.reserve(outline.size());
    for (const ProfilePoint& p : outline) poly.push_back({p.z, p.y});
    const engine::Mesh slab = engine::Mesh::extrude(poly, 2);
    if (slab.empty()) return {};

    auto halfWidthAt = [&](Vec2 q) {
        float best = 1e30f, hw = outline[0].halfWidth;
        for (const ProfilePoint& p : outline) {
            const float d = glm::dot(Vec2(p.z, p.y) - q, Vec2(p.z, p.y) - q);
            if (d < best) {
                best = d;
                hw = p.halfWidth;
            }
        }
        return hw;
    };
    // The slab lies in (z, y) with its depth along its own z, from -1 to 1:
    // that depth becomes x, scaled by the width at each outline point.
    std::vector<engine::Vertex> verts = slab.vertices();
    for (engine::Vertex& v : verts) {
        const Vec3 p = v.position;
        v.position = {p.z * halfWidthAt({p.x, p.y}), p.y, p.x};
    }
    // That mapping mirrors, so each triangle's winding is turned back.
    std::vector<std::uint32_t> idx = slab.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
    engine::Mesh m(std::move(verts), std::move(idx));
    m.flatShade();
    return m;
}

namespace {

// A point on a ring round the x axis.
Vec3 onRing(float x, float r, float angle) { return {x, r * std::cos(angle), r * std::sin(angle)}; }
float sideAngle(int k, int sides) { return 6.2831853f * float(k) / float(sides); }

// A band round the x axis from radius r0 at x0 to r1 at x1, faced outward, without ends.
void band(MeshBuilder& b, int sides, float x0, float r0, float x1, float r1, const Color& c) {
    for (int k = 0; k < sides; ++k) {
        const float a0 = sideAngle(k, sides), a1 = sideAngle(k + 1, sides), mid = (a0 + a1) * 0.5f;
        b.quad(onRing(x0, r0, a0), onRing(x0, r0, a1), onRing(x1, r1, a1), onRing(x1, r1, a0), c,
               {(r0 - r1) / (x1 - x0), std::cos(mid), std::sin(mid)});
    }
}

// A flat disc across the x axis at x, faced towards side (+1 or -1).
void disc(MeshBuilder& b, int sides, float x, float r, float side, const Color& c) {
    for (int k = 0; k < sides; ++k)
        b.triangle({x, 0, 0}, onRing(x, r, sideAngle(k, sides)), onRing(x, r, sideAngle(k + 1, sides)), c, {side, 0, 0});
}

}  // namespace

engine::Mesh wheelMesh(float radius, float width, const Color& tyre, const Color& rim) {
    // Only faces someone can see: the tread's and the shoulders' inner ends, the
    // well's sides and the spokes' faces against the well and the hub are all
    // covered, yet a software rasterizer would still set each one up.
    MeshBuilder b;
    const int sides = 14;
    const float tread = width * 0.7f;
    const Color well = Color::hex(0x2E3239);
    band(b, sides, -tread * 0.5f, radius, tread * 0.5f, radius, tyre);
    for (float s : {-1.0f, 1.0f}) {
        // Rounded shoulders narrowing to the side walls.
        band(b, sides, s * tread * 0.5f, radius, s * width * 0.5f, radius * 0.86f, tyre);
        disc(b, sides, s * width * 0.5f, radius * 0.86f, s, tyre);
        disc(b, sides, s * width * 0.51f, radius * 0.64f, s, well);
        disc(b, 8, s * width * 0.56f, radius * 0.2f, s, rim);
    }
    band(b, 8, -width * 0.56f, radius * 0.2f, width * 0.56f, radius * 0.2f, rim);
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * width * 0.515f;
        const unsigned hidden = kFaceBottom | (s > 0 ? kFaceLeft : kFaceRight);
        for (int k = 0; k < 5; ++k) {
            const float a = float(k) * 72.0f;
            const Mat4 t = translation({x, 0, 0}) * glm::rotate(Mat4(1.0f), glm::radians(a), Vec3(1, 0, 0)) *
                           translation({0, radius * 0.33f, 0});
            b.box(t, {0.025f, radius * 0.58f, radius * 0.15f}, rim, kFaceAll & ~hidden);
        }
    }
    return b.build();
}

engine::Mesh farWheelMesh(float radius, float width, const Color& tyre, const Color& rim) {
    // Eight sides, and per side a flat tyre wall, well and five flat spokes: the
    // near wheel's look at a few pixels across, spinning the same way.
    MeshBuilder b;
    const int sides = 8;
    const Color well = Color::hex(0x2E3239);
    band(b, sides, -width * 0.5f, radius * 0.97f, width * 0.5f, radius * 0.97f, tyre);
    for (float s : {-1.0f, 1.0f}) {
        disc(b, sides, s * width * 0.5f, radius * 0.97f, s, tyre);
        disc(b, sides, s * width * 0.51f, radius * 0.64f, s, well);
        const float x = s * width * 0.525f, half = radius * 0.075f;
        for (int k = 0; k < 5; ++k) {
            const float a = glm::radians(float(k) * 72.0f);
            const Vec3 out(0, std::cos(a), std::sin(a)), across(0, -std::sin(a), std::cos(a));
            const Vec3 c(x, 0, 0);
            b.quad(c - across * half, c + across * half, c + across * half + out * (radius * 0.62f),
                   c - across * half + out * (radius * 0.62f), rim, {s, 0, 0});
        }
    }
    return b.build();
}

}  // namespace art
