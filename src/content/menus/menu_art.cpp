/*
 * Paints the menus' pictures from shapes and gradients and wraps them as sprites. Each picture is
 * built up back to front on a Raster, with sizes given as shares of its width or height, so it
 * keeps its look at other resolutions. The image functions return plain pixels and hold no state;
 * the sprite functions keep their result in a static, so later calls share one sprite. Most
 * sprites go through drawnSprite, which hands the drawing function to the texture to run when
 * needed, while the shine is rasterised at its first request.
 */
#include "content/menus/menu_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/raster.hpp"
#include "content/gameplay/match_sprites.hpp"
#include "engine/render/texture.hpp"

namespace content::menus {
namespace {

using art::Raster;
using art::Shape;
using engine::Color;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;

// Small and deterministic: the same crowd every run.
struct Lcg {
    // The whole state; the same seed gives the same sequence, so an extra or missing draw shifts
    // everything that follows.
    std::uint32_t s;
    // Unsigned arithmetic wraps at 32 bits, which serves as the modulus. The top 24 bits fit a
    // float exactly, so the result runs from 0 up to, but never reaching, 1.
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
};

// An elliptic band of `width` pixels round `c` with half-axes `axes`
// (approximate distance; good for thin painted lines).
Shape ellipseLine(Vec2 c, Vec2 axes, float width) {
    // Distance is measured in units of the half-axes and scaled back by the shorter one. It is
    // right along the short axis and too small along the long one, so the line thickens there:
    // with axes 141 and 51 the ends are about 2.7 times as wide as the top.
    const float scale = std::min(axes.x, axes.y);
    return Shape(
        [=](Vec2 p) {
            const Vec2 q = (p - c) / axes;
            return std::abs((std::sqrt(q.x * q.x + q.y * q.y) - 1) * scale) - width * 0.5f;
        },
        c - axes - Vec2(width + 2), c + axes + Vec2(width + 2));
}

void floodlight(Raster& r, Vec2 lamp, float w, float h, float towerFoot, float glow) {
    // Glow, beams down to the pitch, the mast and the lamp bank.
    r.fill(Shape::circle(lamp, w * 0.3f),
           art::radialGradient(lamp, w * 0.3f, Color::hex(0xFFF4D6, glow), Color::hex(0xFFF4D6, 0)));
    // Beams lean towards the middle: right for a lamp in the left half, left otherwise.
    const float toward = lamp.x < w / 2 ? 1.0f : -1.0f;
    for (int i = 0; i < 3; ++i) {
        // The three beams start 0.1, 0.22 and 0.34 of the width away from the lamp and are 0.16
        // wide, so neighbours overlap and their faint light adds up.
        const float spread = w * (0.1f + 0.12f * float(i));
        const Vec2 a = lamp + Vec2(toward * spread, h * 0.95f), b = lamp + Vec2(toward * (spread + w * 0.16f), h * 0.95f);
        r.fill(Shape::polygon({lamp, a, b}), Color::hex(0xE8F0FF, 0.09f * glow));
    }
    r.fill(Shape::segment(lamp + Vec2(0, h * 0.03f), Vec2(lamp.x, towerFoot), w * 0.006f), Color::hex(0x0A0F22));
    const Vec2 bank(w * 0.05f, h * 0.04f);
    r.fill(Shape::roundedRect(lamp - bank * 0.5f, lamp + bank * 0.5f, h * 0.006f), Color::hex(0x1A2038));
    // The offsets -1.5, -0.5, 0.5 and 1.5 times 0.24 put the outer bulbs at 0.36 of the bank's
    // width from its centre, inside its edge at 0.5.
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = lamp + Vec2((float(i) - 1.5f) * bank.x * 0.24f, 0);
        r.fill(Shape::circle(c, bank.y * 0.3f), Color::hex(0xFFFFF4));
    }
}

const Color kInk = Color::hex(0x141823);

// Painted from the widest layer in: a soft shadow shifted down, a dark rim, then the shape itself.
// At 128 px the rim is about 2.3 px and the shadow grows 4.5 px, so a symbol needs that much room
// to the picture's edge.
void rimmed(Raster& r, float s, const Shape& shape, const Raster::Paint& paint) {
    r.fill(shape.grown(s * 0.035f).moved({0, s * 0.02f}), Color(0.03f, 0.04f, 0.08f, 0.5f));
    r.fill(shape.grown(s * 0.018f), kInk.withAlpha(0.85f));
    r.fill(shape, paint);
}

// The teeth start at 0.2, inside the 0.27 hub, so they join it without a seam. The hole is cut
// after the union; cut from the hub alone, it could be filled again by a tooth.
Shape gear(float s) {
    const Vec2 c(s * 0.5f, s * 0.5f);
    Shape teeth = Shape::circle(c, s * 0.27f);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4;
        const Vec2 d(std::cos(a), std::sin(a));
        teeth = teeth | Shape::segment(c + d * (s * 0.2f), c + d * (s * 0.36f), s * 0.13f);
    }
    return teeth - Shape::circle(c, s * 0.11f);
}

Shape appsGrid(float s) {
    // A placeholder, as the first tile replaces it instead of being joined to it; otherwise the
    // empty rectangle at the corner would become part of the shape.
    Shape all = Shape::rect({0, 0}, {0, 0});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // Tiles span 0.17 to 0.47 and 0.53 to 0.83, which leaves a gap of 0.06 and equal
            // margins.
            const Vec2 lo(s * (0.17f + 0.36f * float(x)), s * (0.17f + 0.36f * float(y)));
            const Shape tile = Shape::roundedRect(lo, lo + Vec2(s * 0.3f), s * 0.07f);
            all = (x == 0 && y == 0) ? tile : all | tile;
        }
    return all;
}

Shape power(float s) {
    const Vec2 c(s * 0.5f, s * 0.54f);
    // The triangle cuts a gap of about 0.25 out of the ring's top, and the bar, 0.1 wide, stands
    // in it with clear space on both sides.
    const Shape arc = Shape::ring(c, s * 0.28f, s * 0.1f) -
                      Shape::polygon({c, c + Vec2(-s * 0.22f, -s * 0.5f), c + Vec2(s * 0.22f, -s * 0.5f)});
    return arc | Shape::segment(c + Vec2(0, -s * 0.36f), c + Vec2(0, -s * 0.06f), s * 0.1f);
}

Shape giftBox(float s) {
    // The box starts at 0.44 and the lid ends at 0.46; the overlap makes them one outline, so the
    // rim runs round both and not between them.
    const Shape box = Shape::roundedRect({s * 0.2f, s * 0.44f}, {s * 0.8f, s * 0.86f}, s * 0.04f);
    const Shape lid = Shape::roundedRect({s * 0.14f, s * 0.32f}, {s * 0.86f, s * 0.46f}, s * 0.04f);
    const Shape bowL = Shape::ring({s * 0.4f, s * 0.24f}, s * 0.08f, s * 0.05f);
    const Shape bowR = Shape::ring({s * 0.6f, s * 0.24f}, s * 0.08f, s * 0.05f);
    return box | lid | bowL | bowR;
}

Shape playTriangle(float s) {
    // The corners average 0.48 across, so the triangle's weight sits near the middle although its
    // box is off centre.
    return Shape::polygon({{s * 0.3f, s * 0.18f}, {s * 0.84f, s * 0.5f}, {s * 0.3f, s * 0.82f}}).grown(s * 0.03f);
}

Shape shield(float s) {
    return Shape::polygon({{s * 0.5f, s * 0.1f}, {s * 0.84f, s * 0.22f}, {s * 0.8f, s * 0.56f}, {s * 0.5f, s * 0.9f},
                           {s * 0.2f, s * 0.56f}, {s * 0.16f, s * 0.22f}});
}

}  // namespace

engine::ImageData menuIconImage(MenuIcon icon, int size) {
    const float s = float(size);
    Raster r(size, size);
    const Raster::Paint white = art::verticalGradient(s * 0.15f, s * 0.85f, Color::white(), Color::hex(0xDCE3EE));
    switch (icon) {
        case MenuIcon::Settings: rimmed(r, s, gear(s), white); break;
        case MenuIcon::MoreApps: rimmed(r, s, appsGrid(s), white); break;
        case MenuIcon::Quit: rimmed(r, s, power(s), white); break;
        case MenuIcon::Gift: {
            // The ribbon is filled after the rimmed box, so it has no rim of its own and lies over
            // the pink.
            rimmed(r, s, giftBox(s), art::verticalGradient(s * 0.2f, s * 0.86f, Color::hex(0xFF6B8A), Color::hex(0xD8324E)));
            // The ribbon across the lid and down the box.
            r.fill(Shape::rect({s * 0.45f, s * 0.32f}, {s * 0.55f, s * 0.86f}), Color::hex(0xFFD45A));
            break;
        }
        case MenuIcon::Close:
            rimmed(r, s, Shape::segment({s * 0.28f, s * 0.28f}, {s * 0.72f, s * 0.72f}, s * 0.14f) |
                             Shape::segment({s * 0.72f, s * 0.28f}, {s * 0.28f, s * 0.72f}, s * 0.14f),
                   white);
            break;
        case MenuIcon::Play: rimmed(r, s, playTriangle(s), white); break;
        case MenuIcon::Shield: {
            rimmed(r, s, shield(s), white);
            r.fill(Shape::polyline({{s * 0.34f, s * 0.5f}, {s * 0.46f, s * 0.62f}, {s * 0.68f, s * 0.36f}}, s * 0.08f),
                   Color::hex(0x2FB04A));
            break;
        }
    }
    return r.image();
}

std::shared_ptr<const engine::Sprite> menuIcon(MenuIcon icon) {
    // One slot for each MenuIcon value, indexed by the enum. A new icon needs a larger array as
    // well as a case in menuIconImage, or the index runs past the end.
    static std::array<std::shared_ptr<const engine::Sprite>, 7> made;
    auto& s = made[std::size_t(icon)];
    // The icon is captured by value because the drawing may run long after this call has returned.
    if (!s) s = drawnSprite(128, 128, [icon] { return menuIconImage(icon); }, "menu icon");
    return s;
}

// The sun is left at its default, clear, so stadiumImage skips it; the lamp glow above 0 brings
// the floodlights in.
StadiumPalette nightPalette() {
    return {.skyTop = Color::hex(0x070F2E),
            .skyMid = Color::hex(0x2455B8),
            .skyHorizon = Color::hex(0x3E6FD0),
            .standTop = Color::hex(0x1B2450),
            .standBottom = Color::hex(0x2C3C78),
            .roofEdge = Color::hex(0x9FB6F0, 0.7f),
            .fans = {Color::hex(0xE0342C), Color::hex(0x2A6BE0), Color::hex(0xFFC93E)},
            .turfLight = Color::hex(0x46B04E),
            .turfDark = Color::hex(0x379A42),
            .turfFar = Color::hex(0x1E5A33),
            .lampGlow = 0.55f};
}

engine::ImageData stadiumImage(const StadiumPalette& pal, int w, int h, bool vignette) {
    const float W = float(w), H = float(h);
    Raster r(w, h);

    r.fillAll([&](Vec2 p) {
        const float v = p.y / H;
        // The second blend would end at 0.62 of the height, but the stand and the pitch cover the
        // sky from 0.57 on, so the pure horizon colour is not reached behind the stand.
        return v < 0.42f ? Color::lerp(pal.skyTop, pal.skyMid, v / 0.42f)
                         : Color::lerp(pal.skyMid, pal.skyHorizon, (v - 0.42f) / 0.2f);
    });
    if (pal.sun.a > 0) {
        const Vec2 c(W * 0.72f, H * 0.3f);
        r.fill(Shape::circle(c, H * 0.3f), art::radialGradient(c, H * 0.3f, pal.sun.withAlpha(0.6f), pal.sun.withAlpha(0)));
        r.fill(Shape::circle(c, H * 0.06f), Color::lerp(pal.sun, Color::white(), 0.6f));
    }

    // The far stand: a bowl across the picture, its roof line dipping in the middle.
    const float standTop = 0.33f, standBottom = 0.57f;
    std::vector<Vec2> bowl;
    for (int i = 0; i <= 32; ++i) {
        const float u = float(i) / 32;
        // y grows downwards, so adding the sine lowers the roof: 0.33 of the height at the sides,
        // 0.38 in the middle.
        bowl.push_back({u * W, H * (standTop + 0.05f * std::sin(u * kPi))});
    }
    bowl.push_back({W, H * standBottom});
    bowl.push_back({0, H * standBottom});
    r.fill(Shape::polygon(bowl), art::verticalGradient(H * standTop, H * standBottom, pal.standTop, pal.standBottom));
    // The first 33 points are the roof line, one more than the loop's 32 steps; the two bottom
    // corners must stay out, or the line would run down the side. Change both numbers together.
    std::vector<Vec2> roof(bowl.begin(), bowl.begin() + 33);
    r.fill(Shape::polyline(roof, H * 0.008f), pal.roofEdge);

    // The crowd: specks in the fans' colours, denser towards the front rows.
    const Color fans[] = {pal.fans[0], pal.fans[1], pal.fans[2], Color::white(), pal.fans[0]};
    Lcg rng{7};
    // Scaled by area to keep the density the same: 704 x 396 gets 2013 specks, 800 x 450 gets
    // 2600.
    const int specks = int(2600 * W * H / (800.0f * 450.0f));
    for (int i = 0; i < specks; ++i) {
        const float u = rng.next();
        const float top = standTop + 0.05f * std::sin(u * kPi) + 0.025f;
        // The square root pushes specks down: a draw of 0.25 already lands halfway, so just a
        // quarter of them fall in the upper half. The 0.025 added to top keeps them off the roof
        // line.
        const float v = top + (standBottom - top) * std::sqrt(rng.next());
        // The first fan colour is listed twice, so it gets two specks in five and the others one
        // each.
        const Color c = fans[int(rng.next() * 5) % 5];
        r.fill(Shape::circle({u * W, v * H}, std::max(1.0f, H * (0.003f + 0.003f * rng.next()))), c.withAlpha(0.6f));
    }
    // Advert boards along the front of the stand.
    const Color boards[] = {Color::hex(0xFFC93E), Color::hex(0x22B8F0), Color::hex(0xFF4FA0), Color::hex(0x56E07A)};
    for (int i = 0; i < 8; ++i) {
        const float x0 = W * (0.06f + 0.11f * float(i)), x1 = x0 + W * 0.1f;
        r.fill(Shape::rect({x0, H * (standBottom - 0.025f)}, {x1, H * standBottom}), boards[i % 4].withAlpha(0.85f));
    }

    if (pal.lampGlow > 0) {
        // The mast ends at 0.35 of the height. The roof at x = 0.1 is at about 0.345, so the foot
        // is planted just inside the stand.
        floodlight(r, {W * 0.1f, H * 0.1f}, W, H, H * (standTop + 0.02f), pal.lampGlow);
        floodlight(r, {W * 0.9f, H * 0.1f}, W, H, H * (standTop + 0.02f), pal.lampGlow);
    }

    // The pitch in perspective: stripes that widen towards the viewer.
    const float pitchTop = standBottom;
    // The near edge runs from -0.4 to 1.4 of the width, well outside the picture, which gives the
    // slanting sides. Painted after the lamps, the pitch also covers the lower part of their
    // beams.
    const Shape pitch = Shape::polygon({{W * 0.02f, H * pitchTop}, {W * 0.98f, H * pitchTop}, {W * 1.4f, H},
                                        {W * -0.4f, H}});
    r.fill(pitch, [&](Vec2 p) {
        // At the far edge this is 1 / 0.06, about 16.7, which blends fully to turfFar; at the
        // bottom it is 1 / 0.49, about 2, which clamps to the plain stripe colour.
        const float depth = 1.0f / std::max(0.02f, p.y / H - pitchTop + 0.06f);  // far: large
        // A stripe is 1/14 of the width at the far edge, 50 px of 704, and 2.29 times that at the
        // bottom, 115 px.
        const float across = (p.x / W - 0.5f) / (1.0f + 3.0f * (p.y / H - pitchTop)) * 14;
        // Adding 100 keeps the index positive without changing whether it is odd or even.
        const bool light = (int(std::floor(across + 100)) & 1) == 0;
        const Color near = light ? pal.turfLight : pal.turfDark;
        return Color::lerp(near, pal.turfFar, std::clamp((depth - 2.5f) / 14.0f, 0.0f, 1.0f));
    });
    const Color chalk = Color::hex(0xF4FFF4, 0.85f);
    // At least 1.2 px, which matters for pictures under 200 px high; at 396 it is about 2.4.
    const float lw = std::max(1.2f, H * 0.006f);
    r.fill(Shape::segment({W * 0.03f, H * (pitchTop + 0.02f)}, {W * 0.97f, H * (pitchTop + 0.02f)}, lw), chalk);
    r.fill(Shape::segment({W * 0.5f, H * (pitchTop + 0.02f)}, {W * 0.5f, H}, lw * 1.3f), chalk);
    r.fill(ellipseLine({W * 0.5f, H * 0.79f}, {W * 0.2f, H * 0.13f}, lw * 1.4f), chalk);
    r.fill(Shape::circle({W * 0.5f, H * 0.79f}, lw * 2), chalk);

    if (vignette) {
        // Corners darker, so the menu's cards stand out.
        r.fillAll([&](Vec2 p) {
            const Vec2 d((p.x / W - 0.5f) * 1.6f, (p.y / H - 0.48f) * 1.9f);
            // Nothing darkens within 0.45 of the centre. A bottom corner is at about 1.27, so k is
            // 0.82 and the alpha 0.7 * 0.67 = 0.47; squaring makes the start soft.
            const float k = std::clamp(std::sqrt(d.x * d.x + d.y * d.y) - 0.45f, 0.0f, 1.0f);
            return Color(0.01f, 0.02f, 0.08f, 0.7f * k * k);
        });
    }
    return r.image();
}

std::shared_ptr<const engine::Sprite> backdropSprite() {
    // Shown larger than drawn in any window from 704 x 396 up, where a mipmap
    // adds nothing to the picture but a level choice per pixel.
    static const auto s = drawnSprite(704, 396, [] { return stadiumImage(nightPalette(), 704, 396); }, "menu backdrop",
                                      engine::TextureFilter::Linear);
    return s;
}

std::shared_ptr<const engine::Sprite> logoSprite() {
    static const auto s =
        gameplay::letteringSprite("CAR FOOTBALL", 96, Color::hex(0xFFE680), Color::hex(0xFF9A1F), "logo");
    return s;
}

engine::ImageData spinnerRingImage(int size) {
    const float s = float(size), c = s * 0.5f, radius = s * 0.4f, thick = s * 0.11f;
    Raster r(size, size);
    // The arc grows from clear to solid clockwise from straight up.
    r.fill(Shape::ring({c, c}, radius, thick), [&](Vec2 p) {
        // Swapping the arguments and negating y measures the turn clockwise from the top: right
        // gives 0.25, down 0.5, and left -0.25, which the next line lifts to 0.75.
        float t = std::atan2(p.x - c, -(p.y - c)) / (2 * kPi);
        if (t < 0) t += 1;
        return Color(1, 1, 1, t * t);
    });
    // Straight up is where t jumps from 1 back to 0; the disc rounds off that hard edge.
    r.fill(Shape::circle({c - 0.001f, c - radius}, thick * 0.5f), Color::white());  // the head
    return r.image();
}

std::shared_ptr<const engine::Sprite> spinnerRingSprite() {
    static const auto s = drawnSprite(128, 128, [] { return spinnerRingImage(128); }, "spinner ring");
    return s;
}

std::shared_ptr<const engine::Sprite> shineSprite() {
    static const auto s = [] {
        // Only the part that is not clear: a 64-row fade over 36 rows, the rest left out.
        Raster r(8, 36);
        // The 36 rows are the numerator of kShineShare, and cards stretch the sprite over that
        // share, so the two have to change together.
        r.fillAll(art::verticalGradient(0, 36, Color(1, 1, 1, 0.2f), Color(1, 1, 1, 0)));
        return spriteOf(r.image(), "card shine");
    }();
    return s;
}

std::shared_ptr<const engine::Sprite> spriteOf(engine::ImageData image, const char* name) {
    engine::Sprite::Options o;
    o.name = name;
    o.texture = engine::Texture::fromImage(std::move(image), engine::TextureFilter::Mipmapped);
    return engine::Sprite::create(std::move(o));
}

// The function outlives this call inside the texture, so it must own what it uses.
std::shared_ptr<const engine::Sprite> drawnSprite(int w, int h, std::function<engine::ImageData()> draw,
                                                  const char* name, engine::TextureFilter filter) {
    engine::Sprite::Options o;
    o.name = name;
    o.texture = engine::Texture::drawn(w, h, std::move(draw), filter);
    return engine::Sprite::create(std::move(o));
}

}  // namespace content::menus
