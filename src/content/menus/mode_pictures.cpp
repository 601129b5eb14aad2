/*
 * Paints the three mode cards' pictures from plain shapes and keeps one sprite for each.
 * modePicture picks a slot and registers a drawing function; when that runs, modePictureImage
 * makes a raster and hands it to one of three painters. Each painter lays down ground first and
 * then works from back to front, since later fills cover earlier ones. Positions are fractions of
 * the picture's width and height, with y growing downwards.
 */
#include "content/menus/mode_pictures.hpp"

#include <array>
#include <cmath>

#include "content/art/raster.hpp"
#include "content/menus/menu_art.hpp"

namespace content::menus {
namespace {

using art::Raster;
using art::Shape;
using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
const Color kInk = Color::hex(0x141823);

void ground(Raster& r, Color inner, Color outer) {
    const float W = float(r.width()), H = float(r.height());
    r.fillAll(art::radialGradient({W * 0.5f, H * 0.42f}, std::max(W, H) * 0.75f, inner, outer));
    // Rays from behind the subject, like a prize reveal.
    const Vec2 c(W * 0.5f, H * 0.45f);
    // Twelve wedges start 30 degrees apart and are about 13 degrees wide, leaving gaps of about
    // 17. Their length is the longer side, which from near the centre reaches beyond the corners.
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6, b = a + kPi / 14;
        const float len = std::max(W, H);
        r.fill(Shape::polygon({c, c + Vec2(std::cos(a), std::sin(a)) * len, c + Vec2(std::cos(b), std::sin(b)) * len}),
               Color(1, 1, 1, 0.07f));
    }
}

// w is half the shadow's width, so it covers 2w by 0.24w; the corner radius equals half the
// height, which rounds the ends fully.
void shadowUnder(Raster& r, Vec2 c, float w) {
    r.fill(Shape::roundedRect(c - Vec2(w, w * 0.12f), c + Vec2(w, w * 0.12f), w * 0.12f), Color(0, 0, 0, 0.28f));
}

// A football: white with a black pentagon in the middle and patches round it.
void ball(Raster& r, Vec2 c, float radius) {
    const Shape disc = Shape::circle(c, radius);
    // The slightly larger dark disc goes first, and what the white one leaves uncovered becomes
    // the outline.
    r.fill(disc.grown(radius * 0.06f), kInk);
    r.fill(disc, art::radialGradient(c - Vec2(radius * 0.35f), radius * 1.6f, Color::white(), Color::hex(0xB8C2D0)));
    // 0.809 is the cosine of 36 degrees. With the inner points at that share of the outer radius,
    // they fall on the middles of the edges and the five-pointed star becomes a regular pentagon.
    r.fill(Shape::polygon(art::starPoints(c, 5, radius * 0.36f, radius * 0.36f * 0.809f)), kInk);
    for (int i = 0; i < 5; ++i) {
        // The patches sit 72 degrees apart starting from -54, and centred at 92% of the radius
        // they would stick out past the rim; the intersection with the disc trims them.
        const float a = -kPi / 2 + float(i) * 2 * kPi / 5 + kPi / 5;
        const Vec2 p = c + Vec2(std::cos(a), std::sin(a)) * radius * 0.92f;
        r.fill(Shape::polygon(art::starPoints(p, 5, radius * 0.3f, radius * 0.3f * 0.809f, 36)) & disc, kInk);
    }
}

void penalty(Raster& r) {
    const float W = float(r.width()), H = float(r.height());
    ground(r, Color::hex(0x4FD07A), Color::hex(0x0E5A32));
    // The goal: net grid behind white posts.
    const Vec2 lo(W * 0.14f, H * 0.16f), hi(W * 0.86f, H * 0.68f);
    r.fill(Shape::rect(lo, hi), Color(0.05f, 0.12f, 0.08f, 0.35f));
    // The same step, taken from the width, serves both directions and keeps the mesh square. At
    // 330 x 300 it is 14.85 px over a net 156 px high, so the lowest line ends half a cell above
    // the net's foot.
    const float step = W * 0.045f;
    for (float x = lo.x; x <= hi.x; x += step) r.fill(Shape::segment({x, lo.y}, {x, hi.y}, 1.6f), Color(1, 1, 1, 0.45f));
    for (float y = lo.y; y <= hi.y; y += step) r.fill(Shape::segment({lo.x, y}, {hi.x, y}, 1.6f), Color(1, 1, 1, 0.45f));
    const float post = W * 0.028f;
    // The path goes up one post, along the bar and down the other, leaving the bottom open.
    const Shape frame = Shape::polyline({{lo.x, hi.y + post}, lo, {hi.x, lo.y}, {hi.x, hi.y + post}}, post);
    r.fill(frame.grown(2), kInk);
    r.fill(frame, Color::white());
    // The ball's flight: dashes curving into the top corner.
    for (int i = 0; i < 6; ++i) {
        // t runs from 0.12 to 0.72, so the dots climb from about (0.39W, 0.85H) to (0.58W, 0.60H)
        // and stop short of the ball. The squared term bends the path.
        const float t = 0.12f + 0.12f * float(i);
        const Vec2 p(W * (0.35f + 0.32f * t), H * (0.92f - 0.62f * t + 0.25f * t * t));
        r.fill(Shape::circle(p, W * 0.012f), Color(1, 1, 1, 0.75f));
    }
    shadowUnder(r, {W * 0.33f, H * 0.93f}, W * 0.11f);
    ball(r, {W * 0.72f, H * 0.36f}, W * 0.1f);
    // The penalty spot.
    r.fill(Shape::circle({W * 0.3f, H * 0.92f}, W * 0.02f), Color::white());
}

void quick(Raster& r) {
    const float W = float(r.width()), H = float(r.height());
    ground(r, Color::hex(0xFFB347), Color::hex(0xB3321A));
    const Vec2 c(W * 0.46f, H * 0.5f);
    const float R = H * 0.3f;
    // Stopwatch: crown, buttons, face, ticks, hand.
    r.fill(Shape::roundedRect(c + Vec2(-R * 0.16f, -R * 1.36f), c + Vec2(R * 0.16f, -R * 1.02f), R * 0.05f).grown(3), kInk);
    r.fill(Shape::roundedRect(c + Vec2(-R * 0.16f, -R * 1.36f), c + Vec2(R * 0.16f, -R * 1.02f), R * 0.05f),
           Color::hex(0xE6ECF5));
    const Shape knob = Shape::segment(c + Vec2(R * 0.78f, -R * 0.78f), c + Vec2(R * 0.98f, -R * 0.98f), R * 0.2f);
    r.fill(knob.grown(3), kInk);
    r.fill(knob, Color::hex(0xE6ECF5));
    // Three discs of shrinking size, each covering the middle of the last, leave a dark rim and a
    // red ring round the white dial.
    r.fill(Shape::circle(c, R * 1.08f), kInk);
    r.fill(Shape::circle(c, R), art::verticalGradient(c.y - R, c.y + R, Color::hex(0xFF5A4E), Color::hex(0xC22A22)));
    r.fill(Shape::circle(c, R * 0.82f), Color::white());
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * kPi / 6;
        const Vec2 d(std::cos(a), std::sin(a));
        // Every third tick, at 12, 3, 6 and 9 o'clock, is twice as thick. These widths, like the
        // hand's, are in pixels and do not grow with the picture.
        r.fill(Shape::segment(c + d * (R * 0.66f), c + d * (R * 0.76f), i % 3 == 0 ? 5.0f : 2.5f), kInk);
    }
    // A quarter of the dial swept: the clock is running.
    std::vector<Vec2> sweep{c};
    // Thirteen points from -90 degrees, which is 12 o'clock with y downwards, to 0, which is 3
    // o'clock; with the centre they close into a quarter slice. The hand lies along its final
    // edge.
    for (int i = 0; i <= 12; ++i) {
        const float a = -kPi / 2 + float(i) / 12 * (kPi / 2);
        sweep.push_back(c + Vec2(std::cos(a), std::sin(a)) * (R * 0.6f));
    }
    r.fill(Shape::polygon(sweep), Color::hex(0xFF8A1F, 0.45f));
    r.fill(Shape::segment(c, c + Vec2(R * 0.55f, 0), 6), kInk);
    r.fill(Shape::circle(c, 8), kInk);
    shadowUnder(r, {W * 0.78f, H * 0.9f}, W * 0.09f);
    ball(r, {W * 0.78f, H * 0.76f}, W * 0.1f);
}

void tournament(Raster& r) {
    const float W = float(r.width()), H = float(r.height());
    ground(r, Color::hex(0xB47CFF), Color::hex(0x3A1470));
    const float cx = W * 0.5f;
    const Raster::Paint gold = art::verticalGradient(H * 0.12f, H * 0.86f, Color::hex(0xFFE680), Color::hex(0xE08A12));
    // Cup, handles, stem and plinth, one outline round them all.
    std::vector<Vec2> cupPts;
    // Half an ellipse from the left rim, down to 0.52H in the middle and up to the right rim; the
    // polygon's closing edge makes the flat top.
    for (int i = 0; i <= 16; ++i) {
        const float t = float(i) / 16, a = kPi * t;
        cupPts.push_back({cx - std::cos(a) * W * 0.2f, H * 0.16f + std::sin(a) * H * 0.36f});
    }
    const Shape cup = Shape::polygon(cupPts);
    const Shape handles = Shape::ring({cx - W * 0.2f, H * 0.3f}, H * 0.1f, H * 0.04f) |
                          Shape::ring({cx + W * 0.2f, H * 0.3f}, H * 0.1f, H * 0.04f);
    const Shape stem = Shape::rect({cx - W * 0.035f, H * 0.5f}, {cx + W * 0.035f, H * 0.68f});
    const Shape base = Shape::roundedRect({cx - W * 0.16f, H * 0.68f}, {cx + W * 0.16f, H * 0.76f}, 4) |
                       Shape::roundedRect({cx - W * 0.2f, H * 0.76f}, {cx + W * 0.2f, H * 0.88f}, 6);
    // The parts are joined before they are outlined; outlined one by one, they would show dark
    // seams where they meet.
    const Shape trophy = cup | handles | stem | base;
    r.fill(trophy.grown(4).moved({0, 5}), Color(0, 0, 0, 0.3f));
    r.fill(trophy.grown(3), kInk);
    r.fill(trophy, gold);
    // A shine down the cup's left side and a star on its front.
    r.fill(Shape::segment({cx - W * 0.12f, H * 0.2f}, {cx - W * 0.09f, H * 0.4f}, W * 0.025f) & cup, Color(1, 1, 1, 0.5f));
    r.fill(Shape::polygon(art::starPoints({cx, H * 0.32f}, 5, H * 0.09f, H * 0.04f)), Color::white());
    r.fill(Shape::rect({cx - W * 0.12f, H * 0.79f}, {cx + W * 0.12f, H * 0.84f}), Color(0.3f, 0.15f, 0.02f, 0.5f));
    // Sparkles.
    for (Vec2 s : {Vec2(W * 0.18f, H * 0.2f), Vec2(W * 0.82f, H * 0.16f), Vec2(W * 0.86f, H * 0.62f)})
        r.fill(Shape::polygon(art::starPoints(s, 4, H * 0.05f, H * 0.012f)), Color(1, 1, 0.85f, 0.9f));
}

}  // namespace

// A mode other than 1 or 2 draws the trophy.
engine::ImageData modePictureImage(int mode, int width, int height) {
    Raster r(width, height);
    if (mode == 1) penalty(r);
    else if (mode == 2) quick(r);
    else tournament(r);
    return r.image();
}

std::shared_ptr<const engine::Sprite> modePicture(int mode) {
    static std::array<std::shared_ptr<const engine::Sprite>, 3> made;
    // Out-of-range modes are clamped here, so 0 gives the penalty picture although
    // modePictureImage(0) would draw the trophy.
    const std::size_t i = std::size_t(std::clamp(mode, 1, 3) - 1);
    // The size must match modePictureImage's defaults, because the drawing function calls it
    // without one. i is captured by value, as the drawing may happen after this call returns.
    if (!made[i]) made[i] = drawnSprite(330, 300, [i] { return modePictureImage(int(i) + 1); }, "mode picture");
    return made[i];
}

}  // namespace content::menus
