#include "content/art/ball_model.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace art {

using engine::Color;
using engine::Vec3;

namespace {

// Metres from the camera (at the reference view) where the match ball turns coarse.
constexpr float kFarBallDistance = 25;

struct Icosahedron {
    std::vector<Vec3> vertices;
    std::vector<std::array<std::uint32_t, 3>> faces;
};

Icosahedron icosahedron() {
    // t is the golden ratio, about 1.618, which makes all the edges equally long. Normalising the
    // corners puts them on the unit sphere, which the dot products in the panel test rely on.
    const float t = (1 + std::sqrt(5.0f)) / 2;
    Icosahedron ico;
    for (Vec3 v : {Vec3(-1, t, 0), Vec3(1, t, 0), Vec3(-1, -t, 0), Vec3(1, -t, 0), Vec3(0, -1, t), Vec3(0, 1, t),
                   Vec3(0, -1, -t), Vec3(0, 1, -t), Vec3(t, 0, -1), Vec3(t, 0, 1), Vec3(-t, 0, -1), Vec3(-t, 0, 1)})
        ico.vertices.push_back(glm::normalize(v));
    ico.faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                 {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    return ico;
}

// The panels of a classic ball are the faces of a truncated icosahedron:
// pentagons over the icosahedron's corners, hexagons over its faces. A
// direction belongs to the face plane its ray meets first.
class PanelPattern {
public:
    explicit PanelPattern(const Icosahedron& ico) : pentagons_(ico.vertices) {
        for (const auto& f : ico.faces)
            hexagons_.push_back(glm::normalize(ico.vertices[f[0]] + ico.vertices[f[1]] + ico.vertices[f[2]]));
        // Cut each edge at a third from each end: the truncated solid's corners.
        const Vec3 a = ico.vertices[ico.faces[0][0]], b = ico.vertices[ico.faces[0][1]];
        // This one corner of the truncated solid gives both plane distances, as symmetry makes
        // them the same for the other faces: about 0.816 for the pentagons and 0.795 for the
        // hexagons.
        const Vec3 cut = a + (b - a) / 3.0f;
        pentagonDistance_ = glm::dot(a, cut);
        hexagonDistance_ = glm::dot(hexagons_[0], cut);
    }

    // Whether the direction falls on a (black) pentagon.
    bool pentagon(const Vec3& d) const { return pentagonScore(d) >= hexagonScore(d); }
    // How close the direction is to an edge between two panels (0 on it).
    float seam(const Vec3& d) const {
        // Keeps the two highest scores over both kinds of panel. They are equal on an edge, so
        // their difference grows from 0 towards a panel's middle. The direction must have unit
        // length, or the difference would scale with it.
        float best = -1e9f, second = -1e9f;
        auto take = [&](float s) {
            if (s > best) {
                second = best;
                best = s;
            } else if (s > second) {
                second = s;
            }
        };
        for (const Vec3& n : pentagons_) take(glm::dot(d, n) / pentagonDistance_);
        for (const Vec3& n : hexagons_) take(glm::dot(d, n) / hexagonDistance_);
        return best - second;
    }

private:
    // A ray along d meets a plane at distance / dot(d, n), so the largest inverse marks the plane
    // met first. Straight at an icosahedron corner this gives 1 / 0.816 = 1.23 against a hexagon
    // score of 1, hence black.
    float pentagonScore(const Vec3& d) const {
        float s = -1e9f;
        for (const Vec3& n : pentagons_) s = std::max(s, glm::dot(d, n) / pentagonDistance_);
        return s;
    }
    float hexagonScore(const Vec3& d) const {
        float s = -1e9f;
        for (const Vec3& n : hexagons_) s = std::max(s, glm::dot(d, n) / hexagonDistance_);
        return s;
    }

    std::vector<Vec3> pentagons_, hexagons_;
    float pentagonDistance_ = 1, hexagonDistance_ = 1;
};

// A point of the unit sphere as a vertex of a ball of `radius`: smooth normal, uv round the equator.
engine::Vertex sphereVertex(const Vec3& p, float radius, std::uint32_t colour) {
    engine::Vertex v;
    v.position = p * radius;
    v.normal = p;
    v.uv = {0.5f + std::atan2(p.x, p.z) / 6.2831853f, 0.5f - p.y * 0.5f};
    v.color = colour;
    return v;
}

}  // namespace

engine::Mesh ballMesh(float radius, int subdivisions) {
    subdivisions = std::clamp(subdivisions, 1, 5);
    radius = std::max(radius, 1e-3f);
    const Icosahedron ico = icosahedron();
    const PanelPattern panels(ico);

    std::vector<Vec3> pts = ico.vertices;
    std::vector<std::array<std::uint32_t, 3>> faces = ico.faces;
    for (int level = 0; level < subdivisions; ++level) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mids;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            const auto key = std::minmax(a, b);
            auto it = mids.find(key);
            if (it != mids.end()) return it->second;
            pts.push_back(glm::normalize(pts[a] + pts[b]));
            return mids[key] = std::uint32_t(pts.size() - 1);
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (const auto& f : faces) {
            const std::uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }

    // Each triangle gets its own corners so the panel colours stay crisp;
    // normals stay radial so the ball still reads as round.
    const Color white = Color::hex(0xF5F6F8), black = Color::hex(0x16181D), seam = Color::hex(0xB8BEC8);
    std::vector<engine::Vertex> verts;
    std::vector<std::uint32_t> idx;
    verts.reserve(faces.size() * 3);
    idx.reserve(faces.size() * 3);
    const float seamWidth = 0.012f * float(1 << std::max(0, 4 - subdivisions));
    for (const auto& f : faces) {
        const Vec3 centre = glm::normalize(pts[f[0]] + pts[f[1]] + pts[f[2]]);
        Color c = panels.pentagon(centre) ? black : white;
        if (c == white && subdivisions >= 4 && panels.seam(centre) < seamWidth) c = seam;
        Vec3 a = pts[f[0]], b = pts[f[1]], cc = pts[f[2]];
        // Outward winding: the face normal points away from the centre.
        if (glm::dot(glm::cross(b - a, cc - a), centre) < 0) std::swap(b, cc);
        const auto base = std::uint32_t(verts.size());
        for (const Vec3& p : {a, b, cc}) verts.push_back(sphereVertex(p, radius, c.packed()));
        idx.insert(idx.end(), {base, base + 1, base + 2});
    }
    return engine::Mesh(std::move(verts), std::move(idx));
}

engine::Mesh panelBallMesh(float radius, int splits) {
    splits = std::clamp(splits, 0, 3);
    radius = std::max(radius, 1e-3f);
    const Icosahedron ico = icosahedron();
    // Over each icosahedron face: its hexagon as a fan of six round the face's
    // middle, and a fan slice of each corner's pentagon, cut at a third along the edges.
    struct Tri {
        Vec3 a, b, c;
        bool black;
    };
    std::vector<Tri> tris;
    for (const auto& f : ico.faces) {
        const Vec3 p[3] = {ico.vertices[f[0]], ico.vertices[f[1]], ico.vertices[f[2]]};
        const Vec3 middle = (p[0] + p[1] + p[2]) / 3.0f;
        Vec3 ring[6];
        for (int k = 0; k < 3; ++k) {
            const Vec3 &from = p[k], &to = p[(k + 1) % 3];
            ring[2 * k] = from + (to - from) / 3.0f;
            ring[2 * k + 1] = from + (to - from) * (2.0f / 3.0f);
        }
        for (int k = 0; k < 6; ++k) tris.push_back({middle, ring[k], ring[(k + 1) % 6], false});
        // The corner's slice lies between the cut before it and the cut after it.
        for (int k = 0; k < 3; ++k) tris.push_back({p[k], ring[(2 * k + 5) % 6], ring[2 * k], true});
    }
    for (int level = 0; level < splits; ++level) {
        std::vector<Tri> next;
        next.reserve(tris.size() * 4);
        for (const Tri& t : tris) {
            const Vec3 ab = (t.a + t.b) * 0.5f, bc = (t.b + t.c) * 0.5f, ca = (t.c + t.a) * 0.5f;
            next.push_back({t.a, ab, ca, t.black});
            next.push_back({t.b, bc, ab, t.black});
            next.push_back({t.c, ca, bc, t.black});
            next.push_back({ab, bc, ca, t.black});
        }
        tris = std::move(next);
    }
    const Color white = Color::hex(0xF5F6F8), black = Color::hex(0x16181D);
    std::vector<engine::Vertex> verts;
    std::vector<std::uint32_t> idx;
    verts.reserve(tris.size() * 3);
    idx.reserve(tris.size() * 3);
    for (const Tri& t : tris) {
        Vec3 a = glm::normalize(t.a), b = glm::normalize(t.b), c = glm::normalize(t.c);
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) std::swap(b, c);
        const std::uint32_t colour = (t.black ? black : white).packed();
        const auto base = std::uint32_t(verts.size());
        for (const Vec3& p : {a, b, c}) verts.push_back(sphereVertex(p, radius, colour));
        idx.insert(idx.end(), {base, base + 1, base + 2});
    }
    return engine::Mesh(std::move(verts), std::move(idx));
}

std::shared_ptr<engine::Material> ballMaterial() {
    return engine::Material::lit(Color::white());
}

engine::MeshRenderer& addBallRenderer(engine::GameObject& ball, float radius) {
    // Its panels' own edges, split once towards the sphere: as round as the
    // subdivided sphere for 720 triangles instead of 1,280, the pentagons clean.
    auto& r = ball.add<engine::MeshRenderer>(panelBallMesh(radius, 1), ballMaterial());
    // Once the ball is a few dozen pixels across its panels' flat faces do:
    // a quarter of the triangles, the pentagons as big and with straight edges.
    r.farMesh = std::make_shared<const engine::Mesh>(panelBallMesh(radius, 0));
    r.farDistance = kFarBallDistance * radius / arena::kBallRadius;
    return r;
}

}  // namespace art
