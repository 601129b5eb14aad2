#include "content/art/pitch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/art/arena_dimensions.hpp"
#include "content/art/mesh_builder.hpp"

namespace art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kUvMetres = 4;
const Vec3 kUp{0, 1, 0};

void groundQuad(MeshBuilder& b, float x0, float z0, float x1, float z1, float y, const Color& c) {
    auto uv = [](float x, float z) { return Vec2(x / kUvMetres, z / kUvMetres); };
    b.quadUV({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, uv(x0, z0), uv(x1, z0), uv(x1, z1), uv(x0, z1), c, kUp);
}

// Markings are drawn as rectangles and ring pieces of line width w.
struct Painter {
    MeshBuilder& b;
    Color color;
    float w = arena::kLineWidth;
    float y = arena::kLineHeight;

    // A straight line between two points on the ground, centred on them.
    void line(Vec2 a, Vec2 c) {
        const Vec2 d = glm::normalize(c - a), n(-d.y, d.x);
        const Vec2 e = d * (w * 0.5f);  // run past the ends to close the corners
        const Vec2 p0 = a - e + n * (w * 0.5f), p1 = c + e + n * (w * 0.5f), p2 = c + e - n * (w * 0.5f),
                   p3 = a - e - n * (w * 0.5f);
        b.quad({p0.x, y, p0.y}, {p1.x, y, p1.y}, {p2.x, y, p2.y}, {p3.x, y, p3.y}, color, kUp);
    }
    // Part of a circle round c (x, z), angles in radians from +x towards +z.
    void arc(Vec2 c, float r, float a0, float a1, int segments) {
        for (int k = 0; k < segments; ++k) {
            const float s0 = a0 + (a1 - a0) * float(k) / float(segments);
            const float s1 = a0 + (a1 - a0) * float(k + 1) / float(segments);
            const Vec2 d0(std::cos(s0), std::sin(s0)), d1(std::cos(s1), std::sin(s1));
            const float ri = r - w * 0.5f, ro = r + w * 0.5f;
            const Vec2 p0 = c + d0 * ri, p1 = c + d0 * ro, p2 = c + d1 * ro, p3 = c + d1 * ri;
            b.quad({p0.x, y, p0.y}, {p1.x, y, p1.y}, {p2.x, y, p2.y}, {p3.x, y, p3.y}, color, kUp);
        }
    }
    void spot(Vec2 c, float r) {
        const int n = 16;
        for (int k = 0; k < n; ++k) {
            const float a0 = 2 * kPi * float(k) / float(n), a1 = 2 * kPi * float(k + 1) / float(n);
            b.triangle({c.x, y, c.y}, {c.x + std::cos(a0) * r, y, c.y + std::sin(a0) * r},
                       {c.x + std::cos(a1) * r, y, c.y + std::sin(a1) * r}, color, kUp);
        }
    }
};

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float unit(std::uint32_t h) { return float(h & 0xFFFFFF) / float(0xFFFFFF); }

// Smooth value noise that wraps every `cells` cells.
float valueNoise(float x, float y, int cells, std::uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) {
        return unit(hash(std::uint32_t((i % cells + cells) % cells), std::uint32_t((j % cells + cells) % cells), seed));
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float c = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (c - a) * sy;
}

}  // namespace

engine::Mesh grassMesh(const ArenaShape& a, float surroundX, float surroundZ, float outerX, float outerZ,
                       const TurfColors& turf) {
    MeshBuilder b;
    const float L = a.halfLength, W = a.halfWidth, r = a.rampWidth, h = a.rampHeight, gh = a.goalHalfWidth;
    // Where the ramps' foot and top meet the cut corners, along z.
    const float footEnd = L - a.cornerCut + r, topEnd = L - a.cornerCut;
    // Stripes across the pitch, a whole number of them, light and dark in turn.
    const int stripes = std::max(2, int(std::round(L * 2 / 5)));
    const float step = L * 2 / float(stripes);
    const Color light = turf.light, dark = turf.dark;
    auto stripeAt = [&](float z) { return (int(std::floor((z + L) / step)) % 2) ? dark : light; };
    // A point on a side ramp's top edge; past the cut corner it runs down the diagonal to the foot.
    auto rampTop = [&](float sx, float z) {
        const float over = std::clamp(std::abs(z) - topEnd, 0.0f, r);
        return Vec3(sx * (W - over), h * (1 - over / r), z);
    };
    for (int i = 0; i < stripes; ++i) {
        const float z0 = -L + step * float(i), z1 = z0 + step;
        const Color c = (i % 2) ? dark : light;
        // The flat floor, and the floor of each goal mouth between the end ramps.
        const float f0 = std::max(z0, -(L - r)), f1 = std::min(z1, L - r);
        if (f1 > f0) groundQuad(b, -(W - r), f0, W - r, f1, 0, c);
        if (z0 < -(L - r)) groundQuad(b, -gh, z0, gh, std::min(z1, -(L - r)), 0, c);
        if (z1 > L - r) groundQuad(b, -gh, std::max(z0, L - r), gh, z1, 0, c);
        // The side ramps, split where the top edge turns down the cut corner.
        std::vector<float> cuts = {z0, z1};
        for (float k : {-topEnd, topEnd})
            if (k > z0 && k < z1) cuts.insert(cuts.end() - 1, k);
        for (float sx : {-1.0f, 1.0f})
            for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
                const float za = std::clamp(cuts[k], -footEnd, footEnd), zb = std::clamp(cuts[k + 1], -footEnd, footEnd);
                if (zb - za < 1e-4f) continue;
                const float fx = sx * (W - r);
                b.quad({fx, 0, za}, {fx, 0, zb}, rampTop(sx, zb), rampTop(sx, za), c, {-sx * h, r, 0});
            }
    }
    // The end ramps either side of each goal mouth, from the mouth to the cut corner.
    for (float sz : {-1.0f, 1.0f}) {
        const Color c = stripeAt(sz * (L - r * 0.5f));
        const float foot = sz * (L - r), top = sz * L;
        for (float sx : {-1.0f, 1.0f}) {
            const float run = sx * (gh + a.rampEndRun);  // where its top edge starts down to the mouth
            b.quad({sx * gh, 0, foot}, {sx * (W - a.cornerCut + r), 0, foot}, {sx * (W - a.cornerCut), h, top},
                   {run, h, top}, c, {0, r, -sz * h});
            // Its end beside the mouth, sloping down to the floor.
            b.triangle({sx * gh, 0, foot}, {run, h, top}, {sx * gh, 0, top}, c * 0.9f, {-sx * h, a.rampEndRun, 0});
        }
    }
    // The run-off round the walls up to the stands, and the corners behind the cut walls.
    const Color band = turf.runOff;
    groundQuad(b, -surroundX, -surroundZ, surroundX, -L, 0, band);
    groundQuad(b, -surroundX, L, surroundX, surroundZ, 0, band);
    groundQuad(b, -surroundX, -L, -W, L, 0, band);
    groundQuad(b, W, -L, surroundX, L, 0, band);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.triangle({sx * W, 0, sz * L}, {sx * (W - a.cornerCut), 0, sz * L}, {sx * W, 0, sz * (L - a.cornerCut)},
                       band, kUp);
    // The land outside (seen over the stands from high cameras).
    const float far = 400, y = 0;
    const Color field = turf.land;
    outerX = std::max(outerX, surroundX);
    outerZ = std::max(outerZ, surroundZ);
    groundQuad(b, -far, -far, far, -outerZ, y, field);
    groundQuad(b, -far, outerZ, far, far, y, field);
    groundQuad(b, -far, -outerZ, -outerX, outerZ, y, field);
    groundQuad(b, outerX, -outerZ, far, outerZ, y, field);
    return b.build();
}

engine::Mesh pitchLinesMesh(const ArenaShape& a) {
    using namespace arena;
    MeshBuilder b;
    Painter p{b, Color::hex(0xF4F7F2)};
    const float L = a.halfLength, gh = a.goalHalfWidth, half = kLineWidth * 0.5f;
    // The outline follows the flat floor's edge, just inside the ramps' foot,
    // and steps back round each goal mouth to its goal line.
    const float ex = a.halfWidth - a.rampWidth - half, ez = L - a.rampWidth - half;
    p.line({-ex, -ez}, {-ex, ez});
    p.line({ex, -ez}, {ex, ez});
    for (float s : {-1.0f, 1.0f}) {
        const float gz = s * ez, mouthX = gh - half, lineZ = s * (L - half);
        p.line({-ex, gz}, {-mouthX, gz});
        p.line({mouthX, gz}, {ex, gz});
        p.line({-mouthX, gz}, {-mouthX, lineZ});
        p.line({mouthX, gz}, {mouthX, lineZ});
        p.line({-mouthX, lineZ}, {mouthX, lineZ});
        // Penalty box and goal box: three sides each, open on the end line.
        for (auto [halfW, depth] : {std::pair{kPenaltyBoxWidth / 2, kPenaltyBoxDepth}, std::pair{kGoalBoxWidth / 2, kGoalBoxDepth}}) {
            const float hw = std::min(halfW, ex), inner = gz - s * depth;
            p.line({-hw, gz}, {-hw, inner});
            p.line({hw, gz}, {hw, inner});
            p.line({-hw, inner}, {hw, inner});
        }
        const float spotZ = gz - s * kPenaltySpotDistance;
        p.spot({0, spotZ}, 0.22f);
        // The arc outside the penalty box, centred on the spot.
        const float reach = kPenaltyBoxDepth - kPenaltySpotDistance;
        if (kPenaltyArcRadius > reach) {
            const float open = std::acos(reach / kPenaltyArcRadius);
            const float facing = s > 0 ? -kPi / 2 : kPi / 2;  // towards the halfway line
            p.arc({0, spotZ}, kPenaltyArcRadius, facing - open, facing + open, 24);
        }
        for (float sx : {-1.0f, 1.0f}) {
            // Quarter circles in the corners, bending into the pitch.
            const float a0 = sx > 0 ? (s > 0 ? kPi : kPi / 2) : (s > 0 ? 1.5f * kPi : 0);
            p.arc({sx * ex, gz}, kCornerArcRadius, a0, a0 + kPi / 2, 8);
        }
    }
    p.line({-ex, 0}, {ex, 0});
    p.arc({0, 0}, kCentreCircleRadius, 0, 2 * kPi, 64);
    p.spot({0, 0}, 0.3f);
    return b.build();
}

engine::ImageData grassDetailImage(int size) {
    size = std::max(size, 16);
    engine::ImageData img{size, size, std::vector<std::uint8_t>(std::size_t(size) * std::size_t(size) * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / float(size), v = float(y) / float(size);
            // Broad patches, finer tufts and a per-pixel blade grain.
            const float broad = valueNoise(u * 4, v * 4, 4, 11);
            const float tufts = valueNoise(u * 16, v * 16, 16, 23);
            const float grain = unit(hash(std::uint32_t(x), std::uint32_t(y), 5));
            const float k = 0.8f + 0.08f * broad + 0.07f * tufts + 0.05f * grain;
            const float yellow = 0.03f * (1 - broad);
            std::uint8_t* px = &img.rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
            px[0] = std::uint8_t(std::clamp(k + yellow, 0.0f, 1.0f) * 255);
            px[1] = std::uint8_t(std::clamp(k, 0.0f, 1.0f) * 255);
            px[2] = std::uint8_t(std::clamp(k - yellow * 2, 0.0f, 1.0f) * 255);
            px[3] = 255;
        }
    return img;
}

}  // namespace art
