/*
 * Paints the adverts into one square texture and builds the boards round the pitch that show them.
 * adBoardAtlas stacks the adverts as full-width strips, top to bottom in table order; boardMeshes
 * follows the wall pieces from wallRuns, cuts them into panels and gives each panel the v range of
 * one strip. The two agree through kAdRows and the strip order alone, so a change to either must
 * be made on both sides. Plan positions are Vec2 with world z in y, while in the drawing code y is
 * in pixels and grows downwards.
 */
#include "content/art/ad_boards.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/arena_dimensions.hpp"
#include "content/art/lettering.hpp"
#include "content/art/mesh_builder.hpp"
#include "content/art/raster.hpp"

namespace art {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

enum class Logo { Berry, Star, Wheel, Bolt, Ball, Flame, Swoosh, Leaf };

// The ink colours the lettering, the accent the rules along the edges; each logo takes one or both
// of them.
struct Advert {
    const char* text;
    Color top, bottom, ink, accent;
    Logo logo;
    float slant;
};

// Our own invented brands (and the game's name), nothing real.
const Advert kAdverts[kAdRows] = {
    {"BOOSTBERRY", Color::hex(0xD81B60), Color::hex(0x880E4F), Color::white(), Color::hex(0x7CFF6B), Logo::Berry, 0.18f},
    {"GOALDEN FRIES", Color::hex(0xFFD54A), Color::hex(0xF5A623), Color::hex(0xC62828), Color::hex(0xC62828), Logo::Star, 0.0f},
    {"WHEELIO", Color::hex(0x12306A), Color::hex(0x081A3A), Color::hex(0x4FE3FF), Color::hex(0x4FE3FF), Logo::Wheel, 0.12f},
    {"ZAPNUT ENERGY", Color::hex(0x1A1A1A), Color::hex(0x2C2C2C), Color::hex(0xB6FF3B), Color::hex(0xFFE14A), Logo::Bolt, 0.22f},
    {"CARFOOTBALL", Color::hex(0x1F8A40), Color::hex(0x0F5C27), Color::white(), Color::white(), Logo::Ball, 0.15f},
    {"TURBO TEA", Color::hex(0xFF8A2A), Color::hex(0xE65100), Color::hex(0xFFF6E0), Color::hex(0xFFE082), Logo::Flame, 0.2f},
    {"SKYLOOP AIR", Color::hex(0x4BB0F5), Color::hex(0x1E78CC), Color::white(), Color::white(), Logo::Swoosh, 0.1f},
    {"KICKMINT GUM", Color::hex(0xC4F7DF), Color::hex(0x86E3BC), Color::hex(0x0B4F3A), Color::hex(0x14905F), Logo::Leaf, 0.0f},
};

// Draws within a square of side s centred on c. Offsets are fractions of s with negative y
// upwards, so the bolt, from -0.5 to 0.5, fills the full height. Later fills cover earlier ones,
// so details come last.
void drawLogo(Raster& r, Logo logo, Vec2 c, float s, const Color& ink, const Color& accent) {
    switch (logo) {
    case Logo::Berry:
        for (Vec2 d : {Vec2(-0.22f, 0.12f), Vec2(0.22f, 0.12f), Vec2(0, -0.14f)})
            r.fill(Shape::circle(c + d * s, s * 0.24f), ink);
        r.fill(Shape::polygon({c + Vec2(0, -0.34f) * s, c + Vec2(0.34f, -0.5f) * s, c + Vec2(0.12f, -0.26f) * s}), accent);
        break;
    case Logo::Star: r.fill(Shape::polygon(starPoints(c, 5, s * 0.46f, s * 0.2f)), accent); break;
    case Logo::Wheel: {
        r.fill(Shape::ring(c, s * 0.36f, s * 0.12f), ink);
        // The first spoke points straight up; the loop joins four more to it at steps of 72
        // degrees, clockwise.
        Shape spokes = Shape::segment(c, c + Vec2(0, -0.36f) * s, s * 0.07f);
        for (int k = 1; k < 5; ++k) {
            const float a = float(k) * 2 * kPi / 5;
            spokes = spokes | Shape::segment(c, c + Vec2(std::sin(a), -std::cos(a)) * (s * 0.36f), s * 0.07f);
        }
        r.fill(spokes | Shape::circle(c, s * 0.1f), ink);
        break;
    }
    case Logo::Bolt:
        r.fill(Shape::polygon({c + Vec2(0.1f, -0.5f) * s, c + Vec2(-0.28f, 0.06f) * s, c + Vec2(-0.02f, 0.06f) * s,
                               c + Vec2(-0.12f, 0.5f) * s, c + Vec2(0.28f, -0.1f) * s, c + Vec2(0.02f, -0.1f) * s}),
               accent);
        break;
    case Logo::Ball:
        r.fill(Shape::circle(c, s * 0.44f), ink);
        // The patches repeat the bottom colour of this logo's advert as a literal, so recolouring
        // that advert means changing it here too.
        r.fill(Shape::polygon(starPoints(c, 5, s * 0.16f, s * 0.16f)), Color::hex(0x0F5C27));
        for (int k = 0; k < 5; ++k) {
            const float a = float(k) * 2 * kPi / 5;
            const Vec2 d(std::sin(a), -std::cos(a));
            // A patch reaches 0.52 s from the centre, beyond the ball's 0.44 s. Clipping it at
            // 0.43 s keeps a thin rim of ink round the ball.
            r.fill(Shape::circle(c + d * (s * 0.4f), s * 0.12f) & Shape::circle(c, s * 0.43f), Color::hex(0x0F5C27));
        }
        break;
    case Logo::Flame:
        r.fill(Shape::circle(c + Vec2(0, 0.16f) * s, s * 0.28f) |
                   Shape::polygon({c + Vec2(-0.27f, 0.1f) * s, c + Vec2(0.05f, -0.52f) * s, c + Vec2(0.27f, 0.1f) * s}),
               accent);
        break;
    case Logo::Swoosh:
        // The rectangle ends at the ring's centre height, which leaves the upper half as an arch;
        // the dot then sits on its right end.
        r.fill(Shape::ring(c + Vec2(0, 0.1f) * s, s * 0.36f, s * 0.1f) & Shape::rect(c - Vec2(0.6f) * s, c + Vec2(0.6f, 0.1f) * s),
               ink);
        r.fill(Shape::circle(c + Vec2(0.36f, 0.1f) * s, s * 0.1f), ink);
        break;
    case Logo::Leaf:
        // The overlap of the two circles is a pointed lens 0.40 s wide and about 0.64 s tall. The
        // vein runs on past its lower tip as a stalk.
        r.fill(Shape::circle(c + Vec2(-0.16f, 0) * s, s * 0.36f) & Shape::circle(c + Vec2(0.16f, 0) * s, s * 0.36f), accent);
        r.fill(Shape::segment(c + Vec2(0, -0.3f) * s, c + Vec2(0, 0.42f) * s, s * 0.05f), Color::hex(0x0B4F3A));
        break;
    }
}

void drawAdvert(Raster& r, const Advert& ad, float y0, float w, float h) {
    r.fill(Shape::rect({0, y0}, {w, y0 + h}), verticalGradient(y0, y0 + h, ad.top, ad.bottom));
    // Thin bright rules along the top and bottom edge, like an LED panel's frame.
    r.fill(Shape::rect({0, y0}, {w, y0 + h * 0.045f}), ad.accent.withAlpha(0.8f));
    r.fill(Shape::rect({0, y0 + h * 0.955f}, {w, y0 + h}), ad.accent.withAlpha(0.8f));
    const LetterStyle style{0.2f, ad.slant, 0.14f};
    // Logo and gap together take exactly h, and a tenth of the width is kept free. In a strip of
    // 1024 by 128 the text has 921.6 - 128 = 793.6 pixels; a text 900 wide has its cap height
    // scaled by 0.88. Width is taken to grow in proportion to cap height, so the text is not
    // measured again.
    float cap = h * 0.56f;
    const float logo = h * 0.78f, gap = h * 0.22f;
    float tw = textWidth(ad.text, cap, style);
    const float room = w * 0.9f - logo - gap;
    if (tw > room) {
        cap *= room / tw;
        tw = room;
    }
    // Logo, gap and text are centred as one group, so this needs the text width after any
    // shrinking.
    const float x0 = (w - (logo + gap + tw)) * 0.5f;
    drawLogo(r, ad.logo, {x0 + logo * 0.5f, y0 + h * 0.5f}, logo, ad.ink, ad.accent);
    const Vec2 at(x0 + logo + gap, y0 + (h - cap) * 0.5f);
    // The shadow goes first, slightly right and down, so that the lettering covers most of it.
    drawText(r, ad.text, at + Vec2(h * 0.03f, h * 0.04f), cap, Color(0, 0, 0, 0.3f), style);
    drawText(r, ad.text, at, cap, ad.ink, style);
}

}  // namespace

engine::ImageData adBoardAtlas(int width) {
    width = std::max(width, 64);
    Raster r(width, width);
    const float w = float(width), h = w / kAdRows;
    for (int i = 0; i < kAdRows; ++i) drawAdvert(r, kAdverts[i], float(i) * h, w, h);
    return r.image();
}

// The runs follow the outline in one direction, each starting where the last ended except across
// the two goal mouths: two sides, four cut corners and four end pieces. Their order sets the order
// of the adverts round the pitch.
std::vector<std::pair<Vec2, Vec2>> wallRuns(const ArenaShape& a) {
    const float L = a.halfLength, W = a.halfWidth, c = a.cornerCut;
    // The mouth's posts stand just inside it; the wall begins past them.
    const float gap = a.goalHalfWidth + 2 * arena::kPostRadius + 0.1f;
    return {
        {{-W, -(L - c)}, {-W, L - c}},    {{-W, L - c}, {-(W - c), L}},   {{-(W - c), L}, {-gap, L}},
        {{gap, L}, {W - c, L}},           {{W - c, L}, {W, L - c}},       {{W, L - c}, {W, -(L - c)}},
        {{W, -(L - c)}, {W - c, -L}},     {{W - c, -L}, {gap, -L}},       {{-gap, -L}, {-(W - c), -L}},
        {{-(W - c), -L}, {-W, -(L - c)}},
    };
}

BoardMeshes boardMeshes(const ArenaShape& a, int firstAdvert) {
    using namespace arena;
    MeshBuilder faces, frames;
    const Color body = Color::hex(0x262A31), top = Color::hex(0x3A3F48);
    const float t = kBoardThickness, base = a.rampHeight, h = kBoardHeight;
    const float faceLo = base + 0.05f, faceHi = base + h - 0.05f;
    // The second modulo handles a negative firstAdvert: -1 gives the last row instead of a
    // negative index.
    int row = ((firstAdvert % kAdRows) + kAdRows) % kAdRows;
    for (const auto& [p0, p1] : wallRuns(a)) {
        const float len = glm::length(p1 - p0);
        // A corner cut of zero gives runs of no length, which would divide by zero below. Skipped
        // runs use up no advert.
        if (len < 0.5f) continue;
        const Vec2 dir = (p1 - p0) / len;
        // Away from the pitch: the side of the run the centre spot is not on.
        Vec2 out(dir.y, -dir.x);
        // The midpoint serves as the direction from the centre, so the pitch must be centred on
        // the origin. On the -x side dir is (0, 1) and out starts as (1, 0); the dot product is
        // -W, so it flips to (-1, 0).
        if (glm::dot(out, (p0 + p1) * 0.5f) < 0) out = -out;
        const Vec3 o3(out.x, 0, out.y);
        // Panels of about 8:1, each showing one whole advert.
        const int panels = std::max(1, int(std::round(len / ((faceHi - faceLo) * 8))));
        // Panels share the run equally, so adverts stretch a little rather than being cut off:
        // with faces 1 high, a run of 30 gives round(3.75) = 4 panels of 7.5.
        for (int k = 0; k < panels; ++k) {
            const Vec2 p = p0 + dir * (len * float(k) / float(panels)), q = p0 + dir * (len * float(k + 1) / float(panels));
            // v0 is the strip's upper edge, so the panel's top corners take v0 and its bottom ones
            // v1. The row carries on from run to run, and the modulo wraps it.
            const float v0 = float(row % kAdRows) / kAdRows, v1 = float(row % kAdRows + 1) / kAdRows;
            ++row;
            // The advert reads left to right when seen from the pitch; a
            // viewer facing `out` has (out.y, -out.x) on the right.
            const bool rightwards = (dir.x * out.y - dir.y * out.x) > 0;
            // With the runs in their present direction this keeps p on the left; the swap stops a
            // run listed the other way round from showing mirrored text.
            const Vec2 l = rightwards ? p : q, rr = rightwards ? q : p;
            // The body's inner side lies exactly on the run's line, so a face in that same plane
            // would flicker against it.
            const float e = -0.004f;  // a hair in front of the board body
            faces.quadUV({l.x + out.x * e, faceLo, l.y + out.y * e}, {rr.x + out.x * e, faceLo, rr.y + out.y * e},
                         {rr.x + out.x * e, faceHi, rr.y + out.y * e}, {l.x + out.x * e, faceHi, l.y + out.y * e},
                         {0, v1}, {1, v1}, {1, v0}, {0, v0}, Color::white(), -o3);
        }
        // The body, from the wall's face outwards by the thickness, turned along the run.
        const Vec2 mid = (p0 + p1) * 0.5f + out * (t * 0.5f);
        // The columns are the box's own axes: length along the run, height straight up, thickness
        // outwards, and last its centre. dir and out are unit vectors, so the sizes passed to box
        // are not scaled.
        engine::Mat4 frame(1.0f);
        frame[0] = engine::Vec4(dir.x, 0, dir.y, 0);
        frame[2] = engine::Vec4(out.x, 0, out.y, 0);
        frame[3] = engine::Vec4(mid.x, base + h * 0.5f, mid.y, 1);
        frames.box(frame, {len, h, t}, body, kFaceAll & ~kFaceBottom);
        // The same frame is moved up for the cap: 0.06 high and centred 0.03 above the body, it
        // rests exactly on top and overhangs by 0.03 at front and back.
        frame[3].y = base + h + 0.03f;
        frames.box(frame, {len, 0.06f, t + 0.06f}, top, kFaceAll & ~kFaceBottom);
    }
    return {faces.build(), frames.build()};
}

}  // namespace art
