#include "content/art/stands.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/crowd_sprites.hpp"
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

constexpr float kBowlDepth = kLowerRows * kRowDepth + kWalkway + kUpperRows * kRowDepth;
// Heights of the walkway between the tiers and of the upper tier's first row.
constexpr float kWalkwayHeight = kFrontWall + kLowerRows * kLowerRise;
constexpr float kUpperFloor = kWalkwayHeight + kFascia;
constexpr float kUpperStart = kLowerRows * kRowDepth + kWalkway;  // offset of the upper tier's front
// How far the lower tier's last heads rise over the walkway, before the fascia.
constexpr float kHeadsOverWalkway = 0.6f;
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

// Which crowd section a point t along the stand falls in, counted from the
// stand's widest end (its back row reaches t = -span(kStandDepth)).
std::size_t sectionOf(const Frame& f, float t) {
    return std::size_t(std::max(0.0f, std::floor((t + f.span(kStandDepth)) / kCrowdSection)));
}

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

// One row of fans, each into the builder of its section along the stand.
void spectators(const Frame& f, std::vector<MeshBuilder>& sections, float o, float h, float light, const CrowdStyle& style,
                SeatRng& rng) {
    const Vec3 toPitch = -f.outward();
    const float front = o + 0.3f;
    const float s = f.span(front) - kFanWidth * 0.5f;
    const bool end = f.side == StandSide::South || f.side == StandSide::North;
    for (float t = -s + std::fmod(2 * s, kFanWidth) * 0.5f; t <= s; t += kFanWidth) {
        if (rng.next() >= style.density) continue;
        // Home fans at the -z end and in the -z half of the long stands, away
        // fans opposite; near the halfway line and now and then anywhere, a mix.
        const float z = f.worldZ(t, front);
        const SeatedFan fan =
            seatFan(rng, z < 0 ? FanGroup::Home : FanGroup::Away, !end && std::abs(z) < kMixedNearHalfway, light);
        const FanQuad q = fanQuad(fan, t - kFanWidth * 0.5f, h);
        MeshBuilder& b = sections[sectionOf(f, t)];
        b.quadUV(f.world(q.x0, front, q.y0), f.world(q.x1, front, q.y0), f.world(q.x1, front, q.y1),
                 f.world(q.x0, front, q.y1), {q.u0, q.vBottom}, {q.u1, q.vBottom}, {q.u1, q.vTop}, {q.u0, q.vTop},
                 Color(fan.shade, fan.shade, fan.shade), toPitch);
    }
}

// The backdrop's slope in one tier: offset from the front wall at a height.
// Just in front of the steps' noses, so the steps behind never show through.
struct Slope {
    float h0, o0, h1, o1;
    float offsetAt(float h) const { return o0 + (h - h0) / (h1 - h0) * (o1 - o0); }
};

// The part of a tier's trapezoid between heights h0 and h1 and between t0
// and t1 along the stand, as a convex polygon of (t, h).
std::vector<engine::Vec2> piece(const Frame& f, const Slope& s, float h0, float h1, float t0, float t1) {
    std::vector<engine::Vec2> poly = {{-f.span(s.offsetAt(h0)), h0}, {f.span(s.offsetAt(h0)), h0},
                                      {f.span(s.offsetAt(h1)), h1}, {-f.span(s.offsetAt(h1)), h1}};
    auto clip = [&poly](float edge, float side) {  // keeps side * (t - edge) >= 0
        std::vector<engine::Vec2> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const engine::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            const float da = side * (a.x - edge), db = side * (b.x - edge);
            if (da >= 0) out.push_back(a);
            if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
        }
        poly = std::move(out);
    };
    clip(t0, 1);
    clip(t1, -1);
    return poly;
}

// A tier's painted crowd between two heights: pieces a tile wide, each
// group's fans where the stands seat them.
void backdropBand(const Frame& f, const Slope& s, std::size_t tier, float h0, float h1, MeshBuilder& b) {
    static const BackdropSheet sheet(standTiers(engine::Color::white()));
    const bool end = f.side == StandSide::South || f.side == StandSide::North;
    struct Run {
        float t0, t1;
        FanGroup group;
    };
    const float far = f.span(kStandDepth) + kBackdropTile;
    std::vector<Run> runs;
    if (end) runs.push_back({-far, far, f.side == StandSide::South ? FanGroup::Home : FanGroup::Away});
    else  // t is z there
        runs = {{-far, -kMixedNearHalfway, FanGroup::Home},
                {-kMixedNearHalfway, kMixedNearHalfway, FanGroup::Mixed},
                {kMixedNearHalfway, far, FanGroup::Away}};
    for (const Run& run : runs)
        for (float tile = std::floor(run.t0 / kBackdropTile) * kBackdropTile; tile < run.t1; tile += kBackdropTile) {
            const std::vector<engine::Vec2> poly =
                piece(f, s, h0, h1, std::max(run.t0, tile), std::min(run.t1, tile + kBackdropTile));
            if (poly.size() < 3) continue;
            std::vector<engine::Vec3> at;
            std::vector<engine::Vec2> uv;
            for (const engine::Vec2& p : poly) {
                at.push_back(f.world(p.x, s.offsetAt(p.y), p.y));
                uv.push_back(sheet.uv(run.group, tier, (p.x - tile) / kBackdropTile, p.y));
            }
            b.polygonUV(at, uv, engine::Color::white(), -f.outward());
        }
}

}  // namespace

std::vector<BackdropTier> standTiers(const Color& light) {
    const Color riser = kSeatColor * 0.7f * light, inner = Color::hex(0x3A404C) * light;
    BackdropTier lower, upper;
    for (int i = 0; i < kLowerRows; ++i) {
        const float seat = kFrontWall + float(i) * kLowerRise;
        lower.rows.push_back({seat, seat + kLowerRise, 1.0f});
    }
    lower.bottom = kFrontWall;
    lower.top = kWalkwayHeight + kHeadsOverWalkway;
    lower.riser = riser;
    lower.above = Color(riser.r, riser.g, riser.b, 0);  // the fascia shows between the last heads
    for (int i = 0; i < kUpperRows; ++i) {
        const float seat = kUpperFloor + float(i) * kUpperRise;
        upper.rows.push_back({seat, seat + kUpperRise, 0.78f});  // in the roof's shade
    }
    upper.bottom = kUpperFloor;
    upper.top = upper.rows.back().seat + kFanHeight + 0.05f;
    upper.riser = riser;
    upper.above = inner;  // the back wall
    return {lower, upper};
}

StandMeshes standMeshes(StandSide side, const BowlFront& front, const CrowdStyle& style) {
    const bool ends = side == StandSide::South || side == StandSide::North;
    const Frame f{side, ends ? front.frontZ : front.frontX, ends ? front.frontX : front.frontZ};
    MeshBuilder structure, steps;
    // Fans are cut out and write depth: rows go in front to back, as seen
    // from the pitch, so nearer fans hide the farther ones before they are shaded.
    std::vector<MeshBuilder> sections(std::size_t(sectionOf(f, f.span(kStandDepth))) + 1);
    Builder s{f, structure}, t{f, steps};
    SeatRng rng(style.seed * 4u + std::uint32_t(side));

    const Color wall = Color::hex(0x566070), seat = kSeatColor, riserC = kSeatColor * 0.7f;
    const Color walk = Color::hex(0x767E8C), inner = Color::hex(0x3A404C), outer = Color::hex(0x8A92A0);
    const Color roofTop = Color::hex(0x8A929F), roofUnder = Color::hex(0x454B57), roofEdge = Color::hex(0xF3F5F8);

    s.riser(0, 0, kFrontWall, wall);
    float o = 0, h = kFrontWall;
    for (int i = 0; i < kLowerRows; ++i) {
        t.span(o, h, o + kRowDepth, h, seat);
        spectators(f, sections, o, h, 1.0f, style, rng);
        o += kRowDepth;
        if (i + 1 < kLowerRows) {
            t.riser(o, h, h + kLowerRise, riserC);
            h += kLowerRise;
        }
    }
    // Walkway between the tiers, and the fascia of the upper tier in team colours.
    t.riser(o, h, h + kLowerRise, riserC);
    h += kLowerRise;
    s.span(o, h, o + kWalkway, h, walk);
    o += kWalkway;
    s.bandedRiser(o, h, h + kFascia, ends ? (side == StandSide::South ? style.home : style.away) : style.home,
                  ends ? roofEdge : style.away, 4.0f);
    h += kFascia;
    for (int i = 0; i < kUpperRows; ++i) {
        t.span(o, h, o + kRowDepth, h, seat);
        spectators(f, sections, o, h, 0.78f, style, rng);  // in the roof's shade
        o += kRowDepth;
        if (i + 1 < kUpperRows) {
            t.riser(o, h, h + kUpperRise, riserC);
            h += kUpperRise;
        } else {
            s.riser(o, h, kStandRoofHeight, inner);  // the back wall over the last row
        }
    }
    // The outside wall and the roof, which leans towards the pitch.
    s.back(o, 0, kStandRoofHeight, outer);
    const float roofBack = o + 0.6f, thick = 0.35f;
    s.span(kRoofFrontOffset, kRoofFrontHeight, roofBack, kStandRoofHeight, roofTop);
    s.span(kRoofFrontOffset, kRoofFrontHeight - thick, roofBack, kStandRoofHeight - thick, roofUnder, true);
    s.riser(kRoofFrontOffset, kRoofFrontHeight - thick, kRoofFrontHeight, roofEdge);
    s.back(roofBack, kStandRoofHeight - thick, kStandRoofHeight, roofEdge);
    StandMeshes out{structure.build(), steps.build(), {}, {}, {}};
    for (MeshBuilder& b : sections)
        if (!b.empty()) out.crowd.push_back(b.build());
    if (style.density > 0) {
        const std::vector<BackdropTier> tiers = standTiers(Color::white());
        const Slope lower{kFrontWall, -0.02f, kWalkwayHeight, kLowerRows * kRowDepth - 0.02f};
        // The upper slope runs from the fascia's top to just before the back wall, over the last heads.
        const Slope upper{kUpperFloor, kUpperStart - 0.02f, tiers[1].top, kStandDepth - 0.05f};
        MeshBuilder opaque, heads;
        backdropBand(f, lower, 0, kFrontWall, kWalkwayHeight, opaque);
        backdropBand(f, upper, 1, kUpperFloor, tiers[1].top, opaque);
        backdropBand(f, lower, 0, kWalkwayHeight, tiers[0].top, heads);
        out.backdrop = opaque.build();
        out.backdropHeads = heads.build();
    }
    return out;
}

}  // namespace art
