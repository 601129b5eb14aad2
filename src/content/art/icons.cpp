/*
 * Draws the game's symbols and a stretchable button face as pictures, at whatever pixel size is
 * asked for. iconImage makes a square raster and a Grid for that size, then hands both to one draw
 * function per symbol. Those functions build shapes in unit coordinates and fill them back to
 * front, so the order of the fills decides what shows. Most symbols go through shadowed for a
 * common dark rim, while buttonImage works directly in pixels.
 */
#include "content/art/icons.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/raster.hpp"

namespace art {

using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

// Icons are laid out on a unit square; this scales to pixels.
struct Grid {
    // At 64 pixels g(0.5, 0.5) is (32, 32) and g(0.25) is 16. Nothing is added, so the
    // two-argument form serves for offsets as well as points; y grows downwards.
    float s;
    Vec2 operator()(float x, float y) const { return {x * s, y * s}; }
    float operator()(float v) const { return v * s; }
};

const Color kInk = Color::hex(0x1B1E28);
const Color kShadow = Color(0.05f, 0.06f, 0.1f, 0.55f);

// A soft dark rim and a drop below, so white symbols read on any background.
void shadowed(Raster& r, const Grid& g, const Shape& shape, const Raster::Paint& paint) {
    // Three fills, widest first, each covering the middle of the one before, so only rims of
    // shadow and ink remain. The shadow reaches 0.035 + 0.02 = 0.055 below the shape; a symbol
    // needs that much room to the picture's edge.
    r.fill(shape.grown(g(0.035f)).moved(g(0.0f, 0.02f)), kShadow);
    r.fill(shape.grown(g(0.018f)), kInk.withAlpha(0.85f));
    r.fill(shape, paint);
}

Raster::Paint whiteFace(const Grid& g) {
    return verticalGradient(g(0.15f), g(0.85f), Color::white(), Color::hex(0xDCE3EE));
}

// With y down, positive degrees turn clockwise on screen: a point to the right of c goes below it
// at 90.
std::vector<Vec2> rotated(std::vector<Vec2> pts, Vec2 c, float degrees) {
    const float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    for (Vec2& p : pts) {
        const Vec2 d = p - c;
        p = c + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    }
    return pts;
}

void drawCoin(Raster& r, const Grid& g) {
    const Vec2 c = g(0.5f, 0.5f);
    r.fill(Shape::circle(c + g(0.0f, 0.02f), g(0.45f)), kShadow);
    r.fill(Shape::circle(c, g(0.44f)), Color::hex(0x7A4A06));
    r.fill(Shape::circle(c, g(0.42f)), verticalGradient(g(0.1f), g(0.9f), Color::hex(0xFFE27A), Color::hex(0xD88A0E)));
    // The inner disc's gradient runs dark to light, against the rim's light to dark, which makes
    // the face look sunken.
    r.fill(Shape::circle(c, g(0.33f)), verticalGradient(g(0.18f), g(0.82f), Color::hex(0xE09A18), Color::hex(0xFFD45A)));
    const Shape star = Shape::polygon(starPoints(c + g(0.0f, 0.01f), 5, g(0.21f), g(0.09f)));
    r.fill(star.moved(g(0.0f, 0.015f)), Color::hex(0x9A5A04).withAlpha(0.8f));
    r.fill(star, verticalGradient(g(0.3f), g(0.7f), Color::hex(0xFFF4C2), Color::hex(0xFFC53A)));
    // A glint along the upper left rim.
    const Shape glint = Shape::ring(c, g(0.375f), g(0.035f)) & Shape::polygon({g(0.05f, 0.05f), g(0.5f, 0.05f), g(0.05f, 0.5f)});
    // The ring's radius of 0.375 sits in the gold band between the inner disc at 0.33 and the edge
    // at 0.42; the triangle keeps just its upper left arc.
    r.fill(glint, Color(1, 1, 1, 0.75f));
}

void drawLock(Raster& r, const Grid& g) {
    // Half a ring for the bow and two straight legs. The legs' sides match the ring's: 0.5 - 0.17
    // - 0.0425 = 0.2875. They overlap the arc by 0.02 to leave no seam, and end at 0.5, behind the
    // body that is painted next from 0.44.
    const Shape shackle = (Shape::ring(g(0.5f, 0.36f), g(0.17f), g(0.085f)) & Shape::rect(g(0.2f, 0.0f), g(0.8f, 0.38f))) |
                          Shape::rect(g(0.2875f, 0.36f), g(0.3725f, 0.5f)) | Shape::rect(g(0.6275f, 0.36f), g(0.7125f, 0.5f));
    shadowed(r, g, shackle, verticalGradient(g(0.15f), g(0.5f), Color::hex(0xF2F4F8), Color::hex(0x9AA3B2)));
    const Shape body = Shape::roundedRect(g(0.2f, 0.44f), g(0.8f, 0.9f), g(0.09f));
    shadowed(r, g, body, verticalGradient(g(0.44f), g(0.9f), Color::hex(0xFFD860), Color::hex(0xD98B10)));
    r.fill(Shape::roundedRect(g(0.25f, 0.48f), g(0.75f, 0.54f), g(0.03f)), Color(1, 1, 1, 0.35f));
    const Shape hole = Shape::circle(g(0.5f, 0.64f), g(0.065f)) |
                       Shape::polygon({g(0.465f, 0.66f), g(0.535f, 0.66f), g(0.56f, 0.8f), g(0.44f, 0.8f)});
    r.fill(hole, Color::hex(0x4A2C04));
}

void drawPause(Raster& r, const Grid& g) {
    // Joined into one shape before shading, so one bar's shadow cannot fall on the other's face.
    const Shape bars = Shape::roundedRect(g(0.26f, 0.2f), g(0.43f, 0.8f), g(0.05f)) |
                       Shape::roundedRect(g(0.57f, 0.2f), g(0.74f, 0.8f), g(0.05f));
    shadowed(r, g, bars, whiteFace(g));
}

void drawKick(Raster& r, const Grid& g) {
    // Speed lines behind the ball, then the ball with its patches.
    const float ys[3] = {0.34f, 0.5f, 0.66f}, x0[3] = {0.14f, 0.06f, 0.14f};
    // The first line starts the union, so the loop begins at 1.
    Shape lines = Shape::segment(g(x0[0], ys[0]), g(0.34f, ys[0]), g(0.07f));
    for (int i = 1; i < 3; ++i) lines = lines | Shape::segment(g(x0[i], ys[i]), g(0.3f, ys[i]), g(0.07f));
    shadowed(r, g, lines, whiteFace(g));
    const Vec2 c = g(0.62f, 0.5f);
    const float radius = g(0.3f);
    const Shape ball = Shape::circle(c, radius);
    shadowed(r, g, ball, radialGradient(c - g(0.08f, 0.1f), radius * 1.4f, Color::white(), Color::hex(0xC9D0DC)));
    // Equal outer and inner radii take the points off the star and leave a plain patch.
    r.fill(Shape::polygon(starPoints(c, 5, g(0.11f), g(0.11f))), kInk);
    for (int k = 0; k < 5; ++k) {
        const float a = float(k) * 2 * kPi / 5;
        // k = 0 points straight up and each step goes 72 degrees clockwise.
        const Vec2 d(std::sin(a), -std::cos(a));
        const Shape patch = Shape::polygon(starPoints(c + d * g(0.29f), 5, g(0.1f), g(0.1f), 36 + float(k) * 72));
        // Patches centred at 0.29 on a ball of radius 0.3 hang about half outside; the cut, 0.005
        // inside the edge, keeps them off the rim.
        r.fill(patch & ball.grown(-g(0.005f)), kInk);
        r.fill(Shape::segment(c + d * g(0.11f), c + d * g(0.2f), g(0.02f)), kInk);
    }
}

void drawBoost(Raster& r, const Grid& g) {
    // A flame: a round base rising to a flickering tip; a yellow heart inside.
    auto flame = [&](Vec2 base, float w, float h) {
        // Goes once round from the tip (k = 0) down the right side to the base (k = 24) and back
        // up the left.
        std::vector<Vec2> pts;
        const int n = 48;
        for (int k = 0; k < n; ++k) {
            const float t = float(k) / float(n) * 2 * kPi;
            // Teardrop: round at the bottom, drawn out to a thin tip at the top
            // (width ~ height^1.3 near the tip); the tip flicks to the right.
            const float s = std::sin(t), c = std::cos(t);
            const float up = (1 + c) * 0.5f;  // 1 at the tip .. 0 at the bottom
            const float width = w * s * std::pow(1 - up, 0.8f);
            // The cube keeps the bend near the tip: all of 0.35 w at the top, an eighth of that at
            // half height. The outer flame's tip lands at x 0.5 + 0.1155, y 0.08.
            const float bend = 0.35f * w * up * up * up;
            pts.push_back(base + Vec2(width + bend, -h * up));
        }
        return Shape::polygon(std::move(pts));
    };
    const Shape outer = flame(g(0.5f, 0.9f), g(0.33f), g(0.82f));
    shadowed(r, g, outer, verticalGradient(g(0.1f), g(0.9f), Color::hex(0xFF4A1C), Color::hex(0xFFA526)));
    const Shape inner = flame(g(0.5f, 0.88f), g(0.18f), g(0.5f));
    r.fill(inner, verticalGradient(g(0.4f), g(0.88f), Color::hex(0xFFE15A), Color::hex(0xFFF8D8)));
}

void drawArrow(Raster& r, const Grid& g, float degrees) {
    // Drawn pointing right, turned about the centre; slightly inset, then
    // grown back so the corners come out rounded.
    const float k = 0.03f;
    // Growing by k puts the straight shaft edges back at 0.4 and 0.6, while the tip ends at 0.86 -
    // 0.048 + 0.03 = 0.842, a little short and round. Only the outline is turned; shading comes
    // later, so light falls from above in all four directions.
    std::vector<Vec2> pts = {g(0.16f + k, 0.4f + k), g(0.5f, 0.4f + k), g(0.5f, 0.16f + k * 1.6f),
                             g(0.86f - k * 1.6f, 0.5f), g(0.5f, 0.84f - k * 1.6f), g(0.5f, 0.6f - k), g(0.16f + k, 0.6f - k)};
    const Shape arrow = Shape::polygon(rotated(std::move(pts), g(0.5f, 0.5f), degrees)).grown(g(k));
    shadowed(r, g, arrow, whiteFace(g));
}

void drawSteeringWheel(Raster& r, const Grid& g) {
    const Vec2 c = g(0.5f, 0.5f);
    const Shape rim = Shape::ring(c, g(0.36f), g(0.11f));
    // Left, right and down. They reach about 0.34 from the centre, past the rim's inner edge at
    // 0.305, so the union has no gaps.
    const Shape spokes = Shape::segment(c, c + g(-0.34f, 0.06f), g(0.1f)) | Shape::segment(c, c + g(0.34f, 0.06f), g(0.1f)) |
                         Shape::segment(c, c + g(0.0f, 0.34f), g(0.1f));
    const Shape hub = Shape::circle(c + g(0.0f, 0.02f), g(0.13f));
    const Shape wheel = rim | spokes | hub;
    shadowed(r, g, wheel, verticalGradient(g(0.1f), g(0.9f), Color::hex(0x5A6272), Color::hex(0x23272F)));
    // Leather grips at ten and two, a highlight on the hub and a red top mark.
    r.fill(Shape::ring(c, g(0.36f), g(0.11f)) & Shape::rect(g(0.0f, 0.3f), g(1.0f, 0.55f)),
           verticalGradient(g(0.3f), g(0.55f), Color::hex(0x3A404C), Color::hex(0x1D2027)));
    r.fill(Shape::ring(c, g(0.36f), g(0.11f)) & Shape::rect(g(0.45f, 0.0f), g(0.55f, 0.3f)), Color::hex(0xE8402A));
    r.fill(Shape::circle(c + g(0.0f, 0.02f), g(0.08f)), Color::hex(0xAEB6C4));
    r.fill(Shape::ring(c, g(0.405f), g(0.012f)) & Shape::rect(g(0.1f, 0.0f), g(0.9f, 0.3f)), Color(1, 1, 1, 0.35f));
}

void drawStar(Raster& r, const Grid& g) {
    // A five-pointed star reaches further above its centre than below, about 0.43 against 0.35, so
    // the centre sits under the middle to balance it.
    const Vec2 c = g(0.5f, 0.53f);
    const Shape star = Shape::polygon(starPoints(c, 5, g(0.43f), g(0.19f))).grown(g(0.02f));
    shadowed(r, g, star, verticalGradient(g(0.1f), g(0.9f), Color::hex(0xFFE675), Color::hex(0xF29A12)));
    // The same proportions as the outer star, 0.115 / 0.26 against 0.19 / 0.43, so the border
    // looks even.
    r.fill(Shape::polygon(starPoints(c, 5, g(0.26f), g(0.115f))),
           verticalGradient(g(0.25f), g(0.75f), Color::hex(0xFFF7CF), Color::hex(0xFFC93E)));
}

}  // namespace

// No default label, so a compiler can warn about an icon left out; the last return serves values
// without a case.
const char* iconName(Icon icon) {
    switch (icon) {
    case Icon::Coin: return "coin";
    case Icon::Lock: return "lock";
    case Icon::Pause: return "pause";
    case Icon::Kick: return "kick";
    case Icon::Boost: return "boost";
    case Icon::ArrowLeft: return "arrow_left";
    case Icon::ArrowRight: return "arrow_right";
    case Icon::ArrowUp: return "arrow_up";
    case Icon::ArrowDown: return "arrow_down";
    case Icon::SteeringWheel: return "steering_wheel";
    case Icon::Star: return "star";
    }
    return "icon";
}

// Draws afresh on each call. Sizes under 8 are raised to 8, so the picture can be larger than
// asked for.
engine::ImageData iconImage(Icon icon, int size) {
    size = std::max(size, 8);
    Raster r(size, size);
    const Grid g{float(size)};
    switch (icon) {
    case Icon::Coin: drawCoin(r, g); break;
    case Icon::Lock: drawLock(r, g); break;
    case Icon::Pause: drawPause(r, g); break;
    case Icon::Kick: drawKick(r, g); break;
    case Icon::Boost: drawBoost(r, g); break;
    case Icon::ArrowRight: drawArrow(r, g, 0); break;
    case Icon::ArrowDown: drawArrow(r, g, 90); break;  // y down: a quarter turn clockwise
    case Icon::ArrowLeft: drawArrow(r, g, 180); break;
    case Icon::ArrowUp: drawArrow(r, g, 270); break;
    case Icon::SteeringWheel: drawSteeringWheel(r, g); break;
    case Icon::Star: drawStar(r, g); break;
    }
    return r.image();
}

SlicedImage buttonImage(int size, float radius) {
    size = std::max(size, 16);
    const float s = float(size);
    // The minimum size of 16 keeps the upper limit at 6 or more; std::clamp needs its low bound
    // not above its high one.
    radius = std::clamp(radius, 2.0f, s * 0.5f - 2);
    Raster r(size, size);
    const Vec2 lo(1, 1), hi(s - 1, s - 1);
    r.fill(Shape::roundedRect(lo, hi, radius), Color::hex(0x5E6470));
    // Inset 1.5 at the top and sides but 4 at the bottom, which leaves a thicker dark lip there.
    // The radius is at least 2 by now, so it stays positive here.
    r.fill(Shape::roundedRect(lo + Vec2(1.5f), hi - Vec2(1.5f, 4), radius - 1.5f),
           verticalGradient(2, s - 5, Color::white(), Color::hex(0xD3D8E0)));
    r.fill(Shape::roundedRect(lo + Vec2(4, 3), Vec2(s - 5, s * 0.45f), std::max(radius - 4, 1.0f)), Color(1, 1, 1, 0.35f));
    // The corner must fit inside the slice border, with room for the outline.
    return {r.image(), int(std::ceil(radius)) + 2};
}

}  // namespace art
