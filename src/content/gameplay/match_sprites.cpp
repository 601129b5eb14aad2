/*
 * Paints the match screen's lettering, icons, side pin and minimap pitch in code and hands them
 * out as sprites. A sprite carries a draw callback that runs later than the call that made it, so
 * the callback owns what it uses and returns a picture of the size declared with the texture.
 * Icons go from a unit square through Grid to pixels, then through shadowed() for a common rim and
 * shadow. Lettering is stacked passes of one text, sized by letteringLayout() for sprite and
 * picture alike. The accessors that take no text keep their sprites in function statics, so later
 * calls share them.
 */
#include "content/gameplay/match_sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/art/lettering.hpp"
#include "content/art/raster.hpp"
#include "content/play/team_colors.hpp"
#include "engine/render/texture.hpp"

namespace content::gameplay {
namespace {

using art::Raster;
using art::Shape;
using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
constexpr int kMatchIconSize = 128;
const Color kInk = Color::hex(0x141823);
const Color kShadow = Color(0.03f, 0.04f, 0.08f, 0.5f);

// A sprite whose picture is drawn when first shown: headless, never.
std::shared_ptr<const engine::Sprite> drawnSprite(int w, int h, std::function<engine::ImageData()> draw,
                                                  const char* name) {
    // Name and size are fixed now, the pixels come later: `draw` is moved into the texture, so it
    // must not refer to the caller's locals.
    engine::Sprite::Options o;
    o.name = name;
    o.texture = engine::Texture::drawn(w, h, std::move(draw), engine::TextureFilter::Mipmapped);
    return engine::Sprite::create(std::move(o));
}

// Icons are laid out on a unit square; this scales to pixels.
struct Grid {
    // Pixels per unit: at 128 px, g(0.5f, 0.52f) is (64, 66.56) and the length g(0.1f) is 12.8.
    // Positions and thicknesses scale together, so an icon keeps its proportions at another size.
    float s;
    Vec2 operator()(float x, float y) const { return {x * s, y * s}; }
    float operator()(float v) const { return v * s; }
};

// Paints back to front: shadow, dark rim, face. At 128 px the shadow is about 4.5 px fatter and
// 2.6 px lower than the shape and the rim 2.3 px fatter, so a shape needs about 7 px free below it
// or its shadow is cut by the picture's edge.
void shadowed(Raster& r, const Grid& g, const Shape& shape, const Raster::Paint& paint) {
    r.fill(shape.grown(g(0.035f)).moved(g(0.0f, 0.02f)), kShadow);
    r.fill(shape.grown(g(0.018f)), kInk.withAlpha(0.85f));
    r.fill(shape, paint);
}

// The gradient runs over the picture's height, not the shape's, so parts at the same height get
// the same shade.
Raster::Paint whiteFace(const Grid& g) {
    return art::verticalGradient(g(0.15f), g(0.85f), Color::white(), Color::hex(0xDCE3EE));
}

// Three quarters of a ring, open at the top right, with an arrow head at its
// upper end turning clockwise: "go round again".
Shape turnArrow(const Grid& g, Vec2 c, float radius, float thickness) {
    // The gap is a wedge from the centre over the top right quarter (y runs down, so -0.6 is up).
    // It is cut before the arrow head is joined on, as the head lies in that same quarter and
    // would be cut away too.
    const Shape ring = Shape::ring(c, radius, thickness);
    const Shape gap = Shape::polygon({c, c + g(0.0f, -0.6f), c + g(0.6f, -0.6f), c + g(0.6f, -0.05f)});
    const float a = -kPi / 2;  // the arc's upper end, straight up from the centre
    const Vec2 tip = c + Vec2(std::cos(a), std::sin(a)) * radius;
    // For the replay icon at 128 px the thickness is 14.08, so the head extends 17.6 above and
    // below the tip and 22.88 to its right.
    const float head = thickness * 1.25f;
    const Shape arrow = Shape::polygon({tip + Vec2(0, -head), tip + Vec2(0, head), tip + Vec2(head * 1.3f, 0)});
    return (ring - gap) | arrow;
}

void drawFlipCar(Raster& r, const Grid& g) {
    shadowed(r, g, turnArrow(g, g(0.5f, 0.52f), g(0.36f), g(0.085f)), whiteFace(g));
    // A small car on its roof inside the turn.
    const Shape body = Shape::roundedRect(g(0.3f, 0.5f), g(0.7f, 0.6f), g(0.03f)) |
                       Shape::roundedRect(g(0.38f, 0.58f), g(0.62f, 0.67f), g(0.03f));
    // The wheels' centres lie above the body's top edge and the cabin below its lower one; that is
    // what turns the car over.
    const Shape wheels = Shape::circle(g(0.38f, 0.48f), g(0.045f)) | Shape::circle(g(0.62f, 0.48f), g(0.045f));
    shadowed(r, g, body, art::verticalGradient(g(0.5f), g(0.67f), Color::hex(0xFFD45A), Color::hex(0xF0A21A)));
    r.fill(wheels, kInk);
}

void drawReplay(Raster& r, const Grid& g) {
    shadowed(r, g, turnArrow(g, g(0.5f, 0.53f), g(0.3f), g(0.11f)), whiteFace(g));
}

void drawHome(Raster& r, const Grid& g) {
    const Shape roof = Shape::polygon({g(0.5f, 0.14f), g(0.88f, 0.5f), g(0.12f, 0.5f)});
    const Shape walls = Shape::rect(g(0.23f, 0.44f), g(0.77f, 0.84f));
    // The door ends at 0.86, just past the grown walls' 0.855, so it cuts through the base line
    // instead of leaving a sill.
    const Shape door = Shape::roundedRect(g(0.42f, 0.6f), g(0.58f, 0.86f), g(0.03f));
    shadowed(r, g, (roof | walls).grown(g(0.015f)) - door, whiteFace(g));
}

void drawVideo(Raster& r, const Grid& g) {
    const Shape screen = Shape::roundedRect(g(0.12f, 0.24f), g(0.88f, 0.76f), g(0.09f));
    shadowed(r, g, screen, art::verticalGradient(g(0.24f), g(0.76f), Color::hex(0xFF6B5A), Color::hex(0xD8322A)));
    r.fill(Shape::polygon({g(0.42f, 0.36f), g(0.66f, 0.5f), g(0.42f, 0.64f)}).grown(g(0.015f)), Color::white());
}

void drawNext(Raster& r, const Grid& g) {
    // Two chevrons: "on to the next".
    auto chevron = [&](float x) {
        return Shape::polyline({g(x, 0.24f), g(x + 0.24f, 0.5f), g(x, 0.76f)}, g(0.12f));
    };
    // Joined into one shape first, so the shadow and rim of one chevron cannot land on the other's
    // face, however close they are moved.
    shadowed(r, g, chevron(0.2f) | chevron(0.46f), whiteFace(g));
}

void drawJump(Raster& r, const Grid& g) {
    // Two chevrons up over the ground line: "hop".
    auto chevron = [&](float y) {
        return Shape::polyline({g(0.24f, y + 0.22f), g(0.5f, y), g(0.76f, y + 0.22f)}, g(0.11f));
    };
    shadowed(r, g, chevron(0.14f) | chevron(0.38f) | Shape::roundedRect(g(0.2f, 0.76f), g(0.8f, 0.86f), g(0.05f)),
             whiteFace(g));
}

}  // namespace

namespace {

// The same letters drawn `grow` pixels fatter all round: a heavier stroke on
// the same grid, so each glyph's skeleton stays where the thin one has it.
void drawFat(Raster& r, const std::string& text, Vec2 topLeft, float cap, const art::LetterStyle& s, float grow,
             const Raster::Paint& paint) {
    // A capital is six grid units plus one stroke tall; the unit is kept while the stroke grows.
    // For cap 150, weight 0.25 and grow 9: stroke 37.5, unit 18.75, fat stroke 55.5, fat cap 168,
    // which is 9 more above and below.
    const float stroke = s.weight * cap;
    const float unit = (cap - stroke) / 6;
    const float fatStroke = stroke + 2 * grow;
    const float fatCap = 6 * unit + fatStroke;
    art::LetterStyle fat = s;
    // Weight and spacing are fractions of the cap height, so both are worked out again for the
    // taller cap. A glyph gets 2 * grow wider and the gap gives that up: with spacing 0.1 the
    // example has 15 - 18 = -3 px, so a negative spacing is normal here.
    fat.weight = fatStroke / fatCap;
    fat.spacing = (s.spacing * cap - 2 * grow) / fatCap;
    // The slant leans from a baseline `grow` lower: shift back what that adds.
    art::drawText(r, text, topLeft - Vec2(grow + s.slant * grow, grow), fatCap, paint, fat);
}

}  // namespace

namespace {

// Measuring and drawing both use this one style; with two, the text could outgrow its picture.
const art::LetterStyle kLetters{.weight = 0.25f, .slant = 0.16f, .spacing = 0.1f};

struct LetteringLayout {
    float outline, drop, pad;
    int width, height;
};

// For cap 150: outline 9, drop 10.5, pad 12, so the height is ceil(150 + 24 + 10.5) = 185. The
// drop counts in the height only, as the shadow falls straight down. Below a cap of about 33 the
// outline stays at 2 px.
LetteringLayout letteringLayout(const std::string& text, float cap) {
    LetteringLayout l{};
    l.outline = std::max(2.0f, cap * 0.06f);
    l.drop = cap * 0.07f;
    l.pad = l.outline + 3;
    l.width = int(std::ceil(art::textWidth(text, cap, kLetters) + l.pad * 2));
    l.height = int(std::ceil(cap + l.pad * 2 + l.drop));
    return l;
}

}  // namespace

std::shared_ptr<const engine::Sprite> letteringSprite(const std::string& text, float cap, Color top, Color bottom,
                                                      const char* name) {
    // The same layout sizes the texture here and the raster in letteringImage(), so the two agree.
    // The lambda copies the text and colours, as the caller's string may be gone when it runs.
    const LetteringLayout l = letteringLayout(text, cap);
    return drawnSprite(l.width, l.height, [=] { return letteringImage(text, cap, top, bottom); }, name);
}

engine::ImageData letteringImage(const std::string& text, float cap, Color top, Color bottom) {
    const art::LetterStyle& style = kLetters;
    const LetteringLayout l = letteringLayout(text, cap);
    const float outline = l.outline, drop = l.drop, pad = l.pad;
    Raster r(l.width, l.height);
    const Vec2 at(pad, pad);
    // Back to front: fat letters as the shadow, fat letters in ink, then the normal face, which
    // leaves the ink showing as a rim `outline` pixels wide.
    drawFat(r, text, at + Vec2(0, drop), cap, style, outline, [](Vec2) { return Color(0, 0, 0, 0.45f); });
    drawFat(r, text, at, cap, style, outline, [](Vec2) { return kInk; });
    art::drawText(r, text, at, cap, art::verticalGradient(at.y, at.y + cap, top, bottom), style);
    // A light band across the upper third: painted, not flat.
    art::drawText(r, text, at, cap,
                  [&](Vec2 p) {
                      // At cap 150 the band lies 18 to 51 px below the letters' top. Elsewhere
                      // alpha is 0 and the gradient stays as it was; drawing the band as text
                      // keeps it inside the letters.
                      const float t = (p.y - at.y) / cap;
                      return Color(1, 1, 1, t > 0.12f && t < 0.34f ? 0.28f : 0.0f);
                  },
                  style);
    return r.image();
}

std::shared_ptr<const engine::Sprite> goalLettering() {
    static const auto s = letteringSprite("GOAL!", 150, Color::hex(0xFFF2A8), Color::hex(0xF2A011), "GOAL lettering");
    return s;
}

std::shared_ptr<const engine::Sprite> defendedLettering() {
    static const auto s =
        letteringSprite("DEFENDED!", 96, Color::hex(0xE8F6FF), Color::hex(0x46A8F0), "DEFENDED lettering");
    return s;
}

std::shared_ptr<const engine::Sprite> countdownLettering(int n) {
    static std::array<std::shared_ptr<const engine::Sprite>, 4> made;
    // Numbers out of range take the nearest picture, 5 the "3" and -1 the "GO!", which also keeps
    // the index within the four slots.
    n = std::clamp(n, 0, 3);
    auto& s = made[std::size_t(n)];
    if (!s) {
        const std::string text = n == 0 ? "GO!" : std::to_string(n);
        s = n == 0 ? letteringSprite(text, 170, Color::hex(0xD9FFB8), Color::hex(0x4CC23A), "GO lettering")
                   : letteringSprite(text, 200, Color::white(), Color::hex(0xFFC93E), "countdown number");
    }
    return s;
}

engine::ImageData matchIconImage(MatchIcon icon, int size) {
    // Zero, negative and tiny sizes become 8, so the returned picture can be larger than asked
    // for.
    size = std::max(size, 8);
    Raster r(size, size);
    const Grid g{float(size)};
    switch (icon) {
    case MatchIcon::FlipCar: drawFlipCar(r, g); break;
    case MatchIcon::Replay: drawReplay(r, g); break;
    case MatchIcon::Home: drawHome(r, g); break;
    case MatchIcon::Video: drawVideo(r, g); break;
    case MatchIcon::Next: drawNext(r, g); break;
    case MatchIcon::Jump: drawJump(r, g); break;
    }
    return r.image();
}

std::shared_ptr<const engine::Sprite> matchIcon(MatchIcon icon) {
    // One slot per enumerator, indexed by its value: a new MatchIcon needs a larger array here and
    // a case in matchIconImage().
    static std::array<std::shared_ptr<const engine::Sprite>, 6> made;
    auto& s = made[std::size_t(icon)];
    // The callback relies on matchIconImage()'s default size of 128, which has to stay equal to
    // kMatchIconSize.
    if (!s) s = drawnSprite(kMatchIconSize, kMatchIconSize, [icon] { return matchIconImage(icon); }, "match icon");
    return s;
}

std::shared_ptr<const engine::Sprite> sideMarkerSprite() {
    constexpr int size = 64;
    static const auto s = drawnSprite(size, size, [] {
        Raster r(size, size);
        const Grid g{float(size)};
        // The triangle's base is the circle's chord at y 0.5, half of it being sqrt(0.27² - 0.14²)
        // = 0.23, so head and point meet without a step.
        const Shape pin = Shape::circle(g(0.5f, 0.36f), g(0.27f)) |
                          Shape::polygon({g(0.27f, 0.5f), g(0.73f, 0.5f), g(0.5f, 0.9f)});
        r.fill(pin.grown(g(0.05f)).moved(g(0.0f, 0.03f)), kShadow);
        r.fill(pin.grown(g(0.04f)), kInk.withAlpha(0.9f));
        r.fill(pin, art::verticalGradient(g(0.1f), g(0.9f), Color::white(), Color::gray(0.82f)));
        r.fill(Shape::circle(g(0.5f, 0.36f), g(0.11f)), Color::white());
        r.fill(Shape::ring(g(0.5f, 0.36f), g(0.11f), g(0.03f)), kInk.withAlpha(0.35f));
        return r.image();
    }, "side marker");
    return s;
}

std::shared_ptr<const engine::Sprite> minimapPitchSprite() {
    // 60 m by 40 m at 4 px a metre: a little larger than the map's 198 x 132
    // on a 720p screen, so the UI's nearest mip level is the picture itself.
    constexpr int w = 240, h = 160;
    static const auto s = drawnSprite(w, h, [] {
        // Pixels per metre; w and h must stay 60 and 40 times this.
        const float m = 4;
        Raster r(w, h);
        r.fillAll([&](Vec2 p) {
            // Bands 6 m, or 24 px, wide: x = 30 falls in band 1, the lighter green, x = 50 in band
            // 2, the darker.
            const bool stripe = int(p.x / (m * 6)) % 2 == 0;
            return stripe ? Color::hex(0x2F8F3A) : Color::hex(0x3A9C44);
        });
        const Color line(1, 1, 1, 0.85f);
        const float lw = 1.6f;
        const float W = float(w), H = float(h);
        r.fill(Shape::rect({0, 0}, {W, H}) - Shape::rect({lw, lw}, {W - lw, H - lw}), line);
        r.fill(Shape::rect({W / 2 - lw / 2, 0}, {W / 2 + lw / 2, H}), line);
        r.fill(Shape::ring({W / 2, H / 2}, 7 * m, lw), line);
        r.fill(Shape::circle({W / 2, H / 2}, 2.0f), line);
        // The stadium's corners are cut off at 45 degrees, 5 m along each wall.
        const Color outside = Color::hex(0x0E1620);
        for (Vec2 c : {Vec2(0, 0), Vec2(W, 0), Vec2(0, H), Vec2(W, H)}) {
            // The direction from the corner into the pitch. For (240, 0) it is (-1, 1), giving the
            // triangle (240, 0), (220, 0), (240, 20). It is painted after the border to cover it
            // there, and the slanted line then closes the outline.
            const Vec2 in(c.x > 0 ? -1.0f : 1.0f, c.y > 0 ? -1.0f : 1.0f);
            r.fill(Shape::polygon({c, c + Vec2(in.x * 5 * m, 0), c + Vec2(0, in.y * 5 * m)}), outside);
            r.fill(Shape::segment(c + Vec2(in.x * 5 * m, 0), c + Vec2(0, in.y * 5 * m), lw), line);
        }
        for (int end : {0, 1}) {
            const float x0 = end ? W - 9 * m : 0, x1 = end ? W : 9 * m;
            // Each box is 9 m by 22 m: the left one spans x 0 to 36 and y 36 to 124. The inner
            // rectangle is inset on three sides only, as the border already draws the goal line.
            r.fill(Shape::rect({x0, H / 2 - 11 * m}, {x1, H / 2 + 11 * m}) -
                       Shape::rect({x0 + (end ? lw : 0), H / 2 - 11 * m + lw}, {x1 - (end ? 0 : lw), H / 2 + 11 * m - lw}),
                   line);
            // The goal mouth on the goal line, in the colour of the side defending it.
            const Color net = end ? content::play::kOrange : content::play::kBlue;
            // The mouth is 2 m by 10 m, 8 by 40 px, and lies inside the pitch because the goal
            // line is the picture's edge.
            const float gx0 = end ? W - 2 * m : 0, gx1 = end ? W : 2 * m;
            r.fill(Shape::rect({gx0, H / 2 - 5 * m}, {gx1, H / 2 + 5 * m}), net);
        }
        return r.image();
    }, "minimap pitch");
    return s;
}

}  // namespace content::gameplay
