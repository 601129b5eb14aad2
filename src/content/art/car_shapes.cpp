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

engine::Mesh wheelMesh(float radius, float width, const Color& tyre, const Color& rim) {
    MeshBuilder b;
    // Parts are made along y and turned so the axle runs along x.
    const Mat4 toX = glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(0, 0, 1));
    const int sides = 14;
    const float tread = width * 0.7f, bevel = (width - tread) * 0.5f;
    b.append(engine::Mesh::cylinder(radius, tread, sides).setColor(tyre), toX);
    for (float s : {-1.0f, 1.0f}) {
        // Rounded shoulders: narrowing towards the side walls.
        const float x = s * (tread + bevel) * 0.5f;
        const Mat4 t = translation({x, 0, 0}) * toX * (s < 0 ? glm::rotate(Mat4(1.0f), glm::radians(180.0f), Vec3(1, 0, 0)) : Mat4(1.0f));
        b.append(engine::Mesh::cone(radius, radius * 0.86f, bevel, sides).setColor(tyre), t);
    }
    const Color well = Color::hex(0x2E3239);
    b.append(engine::Mesh::cylinder(radius * 0.64f, width * 1.02f, sides).setColor(well), toX);
    b.append(engine::Mesh::cylinder(radius * 0.2f, width * 1.12f, 8).setColor(rim), toX);
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * width * 0.515f;
        for (int k = 0; k < 5; ++k) {
            const float a = float(k) * 72.0f;
            const Mat4 t = translation({x, 0, 0}) * glm::rotate(Mat4(1.0f), glm::radians(a), Vec3(1, 0, 0)) *
                           translation({0, radius * 0.33f, 0});
            b.box(t, {0.025f, radius * 0.58f, radius * 0.15f}, rim);
        }
    }
    engine::Mesh m = b.build();
    m.flatShade();
    return m;
}

}  // namespace art
