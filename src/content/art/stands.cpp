#include "content/art/stands.hpp"

#include <cmath>
#include <vector>

#include "content/art/mesh_builder.hpp"

namespace art {

using engine::Color;
using engine::Vec3;

namespace {

// The bowl's cross-section, from the front wall outwards (metres).
constexpr float kFrontWall = 1.4f;
constexpr int kLowerRows = 12;
constexpr float kLowerRise = 0.4f;
constexpr float kRowDepth = 0.85f;
constexpr float kWalkway = 1.5f;
constexpr float kFascia = 1.6f;
constexpr int kUpperRows = 10;
constexpr float kUpperRise = 0.6f;
constexpr float kRoofFrontOffset = 9.0f;  // how far the roof reaches back over the stand
constexpr float kRoofFrontHeight = 17.4f;
constexpr float kSeatPitch = 0.72f;       // spectators along a row

constexpr float kBowlDepth = kLowerRows * kRowDepth + kWalkway + kUpperRows * kRowDepth;
static_assert(kBowlDepth - kStandDepth < 0.01f && kStandDepth - kBowlDepth < 0.01f, "kStandDepth must match the rows");

// A side of the bowl in its own terms: t along the stand, o outwards from
// its front wall, h up. Rows are trapezoids that widen by o at each end, so
// neighbouring stands meet on the diagonal.
struct Frame {
    StandSide side;
    float base, halfFront;
    Vec3 world(float t, float o, float h) const {
        switch (side) {
        case StandSide::East: return {base + o, h, t};
        case StandSide::West: return {-(base + o), h, t};
        case StandSide::North: return {t, h, base + o};
        default: return {t, h, -(base + o)};
        }
    }
    Vec3 outward() const {
        switch (side) {
        case StandSide::East: return {1, 0, 0};
        case StandSide::West: return {-1, 0, 0};
        case StandSide::North: return {0, 0, 1};
        default: return {0, 0, -1};
        }
    }
    float span(float o) const { return halfFront + o; }
    // World z of a point on this stand: which half of the ground it faces.
    float worldZ(float t, float o) const { return world(t, o, 0).z; }
};

class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(s_ & 0xFFFFFF) / float(0x1000000);
    }

private:
    std::uint32_t s_;
};

struct Builder {
    const Frame& f;
    MeshBuilder& b;

    // A vertical face across the stand at offset o, facing the pitch.
    void riser(float o, float h0, float h1, const Color& c) {
        const float s = f.span(o);
        b.quad(f.world(-s, o, h0), f.world(s, o, h0), f.world(s, o, h1), f.world(-s, o, h1), c, -f.outward());
    }
    // A vertical band of panels in turn of two colours, each about `panel` long.
    void bandedRiser(float o, float h0, float h1, const Color& a, const Color& c, float panel) {
        const float s = f.span(o);
        const int n = std::max(1, int(std::round(2 * s / panel)));
        for (int k = 0; k < n; ++k) {
            const float t0 = -s + 2 * s * float(k) / float(n), t1 = -s + 2 * s * float(k + 1) / float(n);
            b.quad(f.world(t0, o, h0), f.world(t1, o, h0), f.world(t1, o, h1), f.world(t0, o, h1), (k % 2) ? c : a,
                   -f.outward());
        }
    }
    // A surface between two offsets, possibly sloping, facing up (or down).
    void span(float o0, float h0, float o1, float h1, const Color& c, bool down = false) {
        const float s0 = f.span(o0), s1 = f.span(o1);
        const Vec3 up(0, down ? -1.0f : 1.0f, 0);
        b.quad(f.world(-s0, o0, h0), f.world(s0, o0, h0), f.world(s1, o1, h1), f.world(-s1, o1, h1), c, up);
    }
    // The outside wall at offset o, facing away from the pitch.
    void back(float o, float h0, float h1, const Color& c) {
        const float s = f.span(o);
        b.quad(f.world(-s, o, h0), f.world(s, o, h0), f.world(s, o, h1), f.world(-s, o, h1), c, f.outward());
    }
};

const Color kShirts[] = {Color::hex(0xF4F4F4), Color::hex(0x1E1E22), Color::hex(0x8A8F99), Color::hex(0xF2C230),
                         Color::hex(0x6FB7E8), Color::hex(0x3C8F4A), Color::hex(0xE98A2E), Color::hex(0x7E4FA8)};
const Color kSkins[] = {Color::hex(0xF1C8A0), Color::hex(0xE0AC69), Color::hex(0xC68642), Color::hex(0x8D5524),
                        Color::hex(0xFFDBB8), Color::hex(0x5A3A22)};

void spectators(const Frame& f, MeshBuilder& b, float o, float h, const CrowdStyle& style, Rng& rng) {
    const Vec3 toPitch = -f.outward(), up(0, 1, 0);
    const float s = f.span(o + 0.45f) - kSeatPitch * 0.5f;
    for (float t = -s; t <= s; t += kSeatPitch) {
        if (rng.next() > style.density) continue;
        const float z = f.worldZ(t, o);
        const Color& team = z < 0 ? style.home : style.away;
        const float pick = rng.next();
        Color shirt = pick < 0.58f ? team : kShirts[int(rng.next() * 8) % 8];
        shirt = shirt * (0.85f + 0.2f * rng.next());
        const Color skin = kSkins[int(rng.next() * 6) % 6];
        const float jitter = (rng.next() - 0.5f) * 0.18f;
        const float tc = t + jitter, tall = 0.46f + rng.next() * 0.12f;
        const float of = o + 0.28f + rng.next() * 0.06f, depth = 0.28f;
        auto face = [&](float halfW, float o0, float h0, float h1, const Color& c) {
            b.quad(f.world(tc - halfW, o0, h0), f.world(tc + halfW, o0, h0), f.world(tc + halfW, o0, h1),
                   f.world(tc - halfW, o0, h1), c, toPitch);
        };
        auto top = [&](float halfW, float o0, float o1, float y, const Color& c) {
            b.quad(f.world(tc - halfW, o0, y), f.world(tc + halfW, o0, y), f.world(tc + halfW, o1, y),
                   f.world(tc - halfW, o1, y), c, up);
        };
        const float body = h + 0.04f + tall;
        face(0.22f, of, h + 0.04f, body, shirt);
        top(0.22f, of, of + depth, body, shirt * 0.8f);
        const bool hat = rng.next() < 0.15f;
        face(0.11f, of + 0.04f, body + 0.02f, body + 0.26f, skin);
        top(0.11f, of + 0.04f, of + 0.24f, body + 0.26f, hat ? team : Color::hex(0x2A211C));
        if (rng.next() < 0.12f) {  // cheering, arms up
            for (float side : {-1.0f, 1.0f}) {
                const float ta = tc + side * 0.2f;
                b.quad(f.world(ta - 0.05f, of + 0.02f, body - 0.1f), f.world(ta + 0.05f, of + 0.02f, body - 0.1f),
                       f.world(ta + 0.05f + side * 0.08f, of + 0.02f, body + 0.42f),
                       f.world(ta - 0.05f + side * 0.08f, of + 0.02f, body + 0.42f), shirt, toPitch);
            }
        }
    }
}

}  // namespace

StandMeshes standMeshes(StandSide side, const BowlFront& front, const CrowdStyle& style) {
    const bool ends = side == StandSide::South || side == StandSide::North;
    const Frame f{side, ends ? front.frontZ : front.frontX, ends ? front.frontX : front.frontZ};
    MeshBuilder structure, crowd;
    Builder s{f, structure};
    Rng rng(style.seed * 4u + std::uint32_t(side));

    const Color wall = Color::hex(0x566070), seat = Color::hex(0x2B4EA0), riserC = Color::hex(0x1D3676);
    const Color walk = Color::hex(0x767E8C), inner = Color::hex(0x3A404C), outer = Color::hex(0x8A92A0);
    const Color roofTop = Color::hex(0xDCE0E6), roofUnder = Color::hex(0x454B57), roofEdge = Color::hex(0xF3F5F8);

    s.riser(0, 0, kFrontWall, wall);
    float o = 0, h = kFrontWall;
    for (int i = 0; i < kLowerRows; ++i) {
        s.span(o, h, o + kRowDepth, h, seat);
        spectators(f, crowd, o, h, style, rng);
        o += kRowDepth;
        if (i + 1 < kLowerRows) {
            s.riser(o, h, h + kLowerRise, riserC);
            h += kLowerRise;
        }
    }
    // Walkway between the tiers, and the fascia of the upper tier in team colours.
    s.riser(o, h, h + kLowerRise, riserC);
    h += kLowerRise;
    s.span(o, h, o + kWalkway, h, walk);
    o += kWalkway;
    s.bandedRiser(o, h, h + kFascia, ends ? (side == StandSide::South ? style.home : style.away) : style.home,
                  ends ? roofEdge : style.away, 4.0f);
    h += kFascia;
    for (int i = 0; i < kUpperRows; ++i) {
        s.span(o, h, o + kRowDepth, h, seat);
        spectators(f, crowd, o, h, style, rng);
        o += kRowDepth;
        s.riser(o, h, i + 1 < kUpperRows ? h + kUpperRise : kStandRoofHeight, i + 1 < kUpperRows ? riserC : inner);
        if (i + 1 < kUpperRows) h += kUpperRise;
    }
    // The outside wall and the roof, which leans towards the pitch.
    s.back(o, 0, kStandRoofHeight, outer);
    const float roofBack = o + 0.6f, thick = 0.35f;
    s.span(kRoofFrontOffset, kRoofFrontHeight, roofBack, kStandRoofHeight, roofTop);
    s.span(kRoofFrontOffset, kRoofFrontHeight - thick, roofBack, kStandRoofHeight - thick, roofUnder, true);
    s.riser(kRoofFrontOffset, kRoofFrontHeight - thick, kRoofFrontHeight, roofEdge);
    s.back(roofBack, kStandRoofHeight - thick, kStandRoofHeight, roofEdge);
    return {structure.build(), crowd.build()};
}

}  // namespace art
