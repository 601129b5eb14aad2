/*
 * Paints the pictures for choosing the weather and the car, and hands them out as sprites made
 * once and then shared. weatherImage builds a stadium scene from back to front: sky, sun or stars,
 * stand and crowd, floodlights, pitch. carSideImage fills an outline chosen by car number with
 * that car's own paint. Both work in fractions of the picture, so they scale with the width asked
 * for, and the two sprite functions defer the drawing through drawnSprite.
 */
#include "content/menus/selection_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "content/art/raster.hpp"
#include "content/cars/player_cars.hpp"
#include "content/menus/menu_art.hpp"
#include "engine/render/texture.hpp"

namespace content::menus {
namespace {

using art::Raster;
using art::Shape;
using engine::Color;
using engine::Vec2;

struct Sky {
    Color top, middle, low;
    Color standLight;  // how the stand's roof catches the light
};

// Night leaves the switch and falls to the last return, which also serves as the answer for a
// value outside the enum.
Sky skyOf(Weather w) {
    switch (w) {
        case Weather::Day: return {Color::hex(0x1F74D8), Color::hex(0x63B2F2), Color::hex(0xCBEBFF), Color::hex(0xFFFFFF)};
        case Weather::Sunset:
            return {Color::hex(0x35205E), Color::hex(0xE0584A), Color::hex(0xFFC266), Color::hex(0xFFD08A)};
        case Weather::Night: break;
    }
    return {Color::hex(0x040820), Color::hex(0x10205A), Color::hex(0x2A4490), Color::hex(0x9FB6F0)};
}

// A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The state belongs to
// the caller, so a fixed seed repeats the same sequence.
std::uint32_t step(std::uint32_t& s) { return s = s * 1664525u + 1013904223u; }
// Drops the low 8 bits, the weakest of such a generator, and divides the other 24 by 2^24. The
// result is at least 0 and always below 1, and a float holds it exactly.
float unit(std::uint32_t& s) { return float(step(s) >> 8) / float(1u << 24); }

}  // namespace

engine::ImageData weatherImage(Weather weather, int w) {
    const int h = w * 3 / 4;
    const float W = float(w), H = float(h);
    const Sky sky = skyOf(weather);
    Raster r(w, h);
    r.fillAll([&](Vec2 p) {
        // The sky's colours end at 0.55H, a little below the top of the stand. In a picture 240
        // high, the middle colour falls at about 79 px and the low one at 132; the clamp holds
        // that colour from there down.
        const float v = p.y / (H * 0.55f);
        return v < 0.6f ? Color::lerp(sky.top, sky.middle, v / 0.6f)
                        : Color::lerp(sky.middle, sky.low, std::clamp((v - 0.6f) / 0.4f, 0.0f, 1.0f));
    });

    // Each weather starts from its own seed, so the crowds are not copies of each other. Adding or
    // removing a draw shifts everything random that is painted after it.
    std::uint32_t seed = 11 + std::uint32_t(weather);
    if (weather == Weather::Day) {
        r.fill(Shape::circle({W * 0.78f, H * 0.16f}, W * 0.2f),
               art::radialGradient({W * 0.78f, H * 0.16f}, W * 0.2f, Color(1, 1, 0.85f, 0.6f), Color(1, 1, 0.85f, 0)));
        r.fill(Shape::circle({W * 0.78f, H * 0.16f}, W * 0.06f), Color::hex(0xFFF6C8));
        for (int i = 0; i < 3; ++i) {  // a few soft clouds
            const Vec2 c{W * (0.15f + 0.3f * float(i)), H * (0.1f + 0.06f * float(i % 2))};
            // Puffs of radius 0.04W stand 0.035W apart, so they overlap into one cloud, with the
            // odd ones raised a little.
            for (int k = 0; k < 4; ++k)
                r.fill(Shape::circle(c + Vec2(float(k) * W * 0.035f, (k % 2) * -H * 0.02f), W * 0.04f),
                       Color(1, 1, 1, 0.8f));
        }
    } else if (weather == Weather::Sunset) {
        const Vec2 sun{W * 0.3f, H * 0.4f};
        r.fill(Shape::circle(sun, W * 0.3f), art::radialGradient(sun, W * 0.3f, Color::hex(0xFFE08A, 0.7f),
                                                                 Color::hex(0xFF9050, 0)));
        r.fill(Shape::circle(sun, W * 0.08f), Color::hex(0xFFF0B0));
    } else {
        // Stars stay within the top 0.32H, clear of the stand, which begins at 0.4H.
        for (int i = 0; i < 70; ++i)
            r.fill(Shape::circle({unit(seed) * W, unit(seed) * H * 0.32f}, 0.6f + unit(seed) * 1.1f),
                   Color(1, 1, 1, 0.4f + 0.5f * unit(seed)));
        // A disc with a smaller one cut out of it, shifted up and to the right, leaves a crescent.
        r.fill(Shape::circle({W * 0.82f, H * 0.12f}, W * 0.045f) - Shape::circle({W * 0.835f, H * 0.105f}, W * 0.04f),
               Color::hex(0xF4F1DC));
    }

    // The stand: a dark bowl with the crowd, lit along its roof.
    const float standTop = 0.4f, standBottom = 0.62f;
    std::vector<Vec2> bowl;
    for (int i = 0; i <= 24; ++i) {
        const float u = float(i) / 24;
        // y grows downwards, so the sine makes the roof sag from 0.4H at the sides to 0.45H in the
        // middle.
        bowl.push_back({u * W, H * (standTop + 0.05f * std::sin(u * 3.14159f))});
    }
    // Copied before the two lower corners are added; otherwise the roof's light would also be
    // drawn down the side of the stand and along its foot.
    std::vector<Vec2> roof = bowl;
    bowl.push_back({W, H * standBottom});
    bowl.push_back({0, H * standBottom});
    const Color standColor = weather == Weather::Day ? Color::hex(0x3A4A78) : Color::hex(0x1B2450);
    r.fill(Shape::polygon(bowl), art::verticalGradient(H * standTop, H * standBottom, standColor,
                                                       Color::lerp(standColor, Color::white(), 0.12f)));
    r.fill(Shape::polyline(roof, H * 0.01f), sky.standLight.withAlpha(0.75f));
    const Color fans[] = {Color::hex(0xE0342C), Color::hex(0x2A6BE0), Color::hex(0xFFFFFF), Color::hex(0xFFC93E)};
    for (int i = 0; i < 700; ++i) {
        const float u = unit(seed);
        const float top = standTop + 0.05f * std::sin(u * 3.14159f) + 0.03f;
        // The square root crowds the fans towards the bottom: a draw of 0.25 lands halfway down,
        // not a quarter. top follows the roof's curve, 0.03H beneath it.
        const float v = top + (standBottom - top) * std::sqrt(unit(seed));
        r.fill(Shape::circle({u * W, v * H}, H * (0.004f + 0.003f * unit(seed))),
               fans[step(seed) % 4].withAlpha(0.55f));
    }
    if (weather == Weather::Night)
        for (float x : {0.12f, 0.88f}) {
            const Vec2 lamp{W * x, H * 0.2f};
            // The glow comes first, so that the mast and the lamp head stay crisp on top of it.
            r.fill(Shape::circle(lamp, W * 0.22f),
                   art::radialGradient(lamp, W * 0.22f, Color::hex(0xFFF4D6, 0.6f), Color::hex(0xFFF4D6, 0)));
            r.fill(Shape::segment(lamp, {lamp.x, H * standTop}, W * 0.01f), Color::hex(0x0A0F22));
            r.fill(Shape::roundedRect(lamp - Vec2(W * 0.05f, H * 0.025f), lamp + Vec2(W * 0.05f, H * 0.025f), 2),
                   Color::hex(0xFFFFF0));
        }

    // The pitch: stripes widening towards the viewer, darker at dusk and night.
    const float shade = weather == Weather::Day ? 0 : weather == Weather::Sunset ? 0.25f : 0.35f;
    r.fill(Shape::rect({0, H * standBottom}, {W, H}), [&](Vec2 p) {
        // d is 0 at the far edge of the pitch and 1 nearest the viewer.
        const float d = (p.y / H - standBottom) / (1 - standBottom);
        // Dividing by a number that grows with d widens the stripes towards the viewer: each is
        // (0.4 + d) / 7 of the width, which in a picture 320 wide means 18 px far away and 64 px
        // in front.
        const float across = (p.x / W - 0.5f) / (0.4f + d) * 7;
        // The 100 keeps the value positive, as across goes down to -8.75 at the far left; being
        // even, it does not swap light and dark.
        const bool light = (int(std::floor(across + 100)) & 1) == 0;
        const Color grass = light ? Color::hex(0x4CC055) : Color::hex(0x3AA446);
        // The far end gets an extra 0.2 of the dark tint, so at night it goes from 0.55 in the
        // distance to 0.35 in front.
        return Color::lerp(grass, Color::hex(0x0A1438), shade + (1 - d) * 0.2f);
    });
    r.fill(Shape::segment({0, H * (standBottom + 0.03f)}, {W, H * (standBottom + 0.03f)}, H * 0.008f),
           Color(1, 1, 1, 0.7f));
    // Has to come last, since the thin orange layer must tint stand, crowd and pitch alike.
    if (weather == Weather::Sunset)  // the low sun warms everything
        r.fillAll([](Vec2) { return Color::hex(0xFF8040, 0.12f); });
    return r.image();
}

std::shared_ptr<const engine::Sprite> weatherSprite(Weather weather) {
    // Indexed by the Weather value, so the order here must follow the enum. 320 x 240 matches the
    // 4:3 shape that weatherImage gives for a width of 320.
    static const std::array<std::shared_ptr<const engine::Sprite>, 3> sprites = {
        drawnSprite(320, 240, [] { return weatherImage(Weather::Day, 320); }, "weather day"),
        drawnSprite(320, 240, [] { return weatherImage(Weather::Sunset, 320); }, "weather sunset"),
        drawnSprite(320, 240, [] { return weatherImage(Weather::Night, 320); }, "weather night")};
    return sprites[std::size_t(weather)];
}

engine::ImageData carSideImage(int vehicle, int w) {
    const int h = w / 2;
    const float W = float(w), H = float(h);
    // Clamping first protects both the paint lookup and the index into shapes. That table has five
    // outlines, so kPlayerCarCount must not go above 5 without a new entry.
    vehicle = std::clamp(vehicle, 1, cars::kPlayerCarCount);
    const Color paint = cars::playerCarModel(vehicle).paint;
    Raster r(w, h);
    // Body outlines in units of the picture: x 0..1 tail to nose, y 0..1 top to ground.
    struct Outline {
        std::vector<Vec2> body, glass;
        float wheel;  // radius
    };
    const Outline shapes[5] = {
        // Coupe: a long bonnet and a fastback.
        {{{0.06f, 0.62f}, {0.1f, 0.45f}, {0.3f, 0.4f}, {0.42f, 0.2f}, {0.62f, 0.2f}, {0.74f, 0.4f}, {0.94f, 0.46f},
          {0.97f, 0.62f}, {0.94f, 0.76f}, {0.08f, 0.76f}},
         {{0.33f, 0.4f}, {0.44f, 0.24f}, {0.6f, 0.24f}, {0.7f, 0.4f}},
         0.13f},
        // Off-roader: tall and square.
        {{{0.06f, 0.66f}, {0.07f, 0.3f}, {0.16f, 0.12f}, {0.66f, 0.12f}, {0.78f, 0.36f}, {0.95f, 0.4f}, {0.96f, 0.66f},
          {0.93f, 0.78f}, {0.09f, 0.78f}},
         {{0.18f, 0.34f}, {0.22f, 0.17f}, {0.63f, 0.17f}, {0.72f, 0.36f}},
         0.16f},
        // Racer: low, with a wing.
        {{{0.04f, 0.6f}, {0.04f, 0.34f}, {0.14f, 0.34f}, {0.16f, 0.5f}, {0.36f, 0.46f}, {0.48f, 0.3f}, {0.62f, 0.3f},
          {0.98f, 0.58f}, {0.96f, 0.74f}, {0.06f, 0.74f}},
         {{0.42f, 0.46f}, {0.5f, 0.34f}, {0.6f, 0.34f}, {0.74f, 0.46f}},
         0.13f},
        // Pickup: a cab and an open bed.
        {{{0.04f, 0.66f}, {0.04f, 0.4f}, {0.46f, 0.4f}, {0.5f, 0.16f}, {0.7f, 0.16f}, {0.78f, 0.38f}, {0.96f, 0.42f},
          {0.97f, 0.66f}, {0.94f, 0.78f}, {0.07f, 0.78f}},
         {{0.52f, 0.38f}, {0.54f, 0.21f}, {0.68f, 0.21f}, {0.74f, 0.38f}},
         0.15f},
        // Wedge: one straight line from tail to nose.
        {{{0.04f, 0.64f}, {0.06f, 0.28f}, {0.3f, 0.24f}, {0.55f, 0.28f}, {0.98f, 0.6f}, {0.96f, 0.74f}, {0.06f, 0.74f}},
         {{0.32f, 0.3f}, {0.52f, 0.31f}, {0.7f, 0.42f}, {0.36f, 0.42f}},
         0.13f},
    };
    const Outline& o = shapes[vehicle - 1];
    // x and y scale separately, and as the picture is twice as wide as high, a step of 0.1 in y is
    // half as long as one in x.
    auto scaled = [&](const std::vector<Vec2>& pts) {
        std::vector<Vec2> out;
        for (Vec2 p : pts) out.push_back({p.x * W, p.y * H});
        return out;
    };
    // Ground shadow, body with a light top edge, glass, then the wheels.
    r.fill(Shape::roundedRect({W * 0.06f, H * 0.86f}, {W * 0.94f, H * 0.94f}, H * 0.04f), Color(0, 0, 0, 0.35f));
    const Shape body = Shape::polygon(scaled(o.body));
    // The grown outline is painted before the body and remains visible as a dark edge round it.
    r.fill(body.grown(H * 0.025f), Color(0.02f, 0.03f, 0.08f, 0.9f));
    r.fill(body, art::verticalGradient(H * 0.15f, H * 0.8f, Color::lerp(paint, Color::white(), 0.35f),
                                       Color::lerp(paint, Color::black(), 0.35f)));
    r.fill(Shape::polygon(scaled(o.glass)), art::verticalGradient(H * 0.15f, H * 0.45f, Color::hex(0xCFEFFF),
                                                                 Color::hex(0x4A7FB8)));
    for (float x : {0.24f, 0.78f}) {
        const Vec2 c{W * x, H * 0.76f};
        // The wheel value is scaled by 0.55 of the width. For the coupe at 200 px, 0.13 gives 14.3
        // px, which puts the tyre's foot at about 90 of 100 px, inside the ground shadow.
        const float rad = o.wheel * W * 0.55f;
        r.fill(Shape::circle(c, rad + H * 0.02f), Color(0.02f, 0.03f, 0.08f, 0.9f));
        r.fill(Shape::circle(c, rad), Color::hex(0x1C1F26));
        r.fill(Shape::circle(c, rad * 0.5f), Color::hex(0xB8C0CC));
    }
    return r.image();
}

std::shared_ptr<const engine::Sprite> carSideSprite(int vehicle) {
    // The lambda runs once and fills a slot for each car. n is captured by value because the
    // drawing function may run long after the loop has ended.
    static const auto sprites = [] {
        std::array<std::shared_ptr<const engine::Sprite>, cars::kPlayerCarCount> s;
        for (int n = 1; n <= cars::kPlayerCarCount; ++n)
            s[n - 1] = drawnSprite(200, 100, [n] { return carSideImage(n, 200); }, "car side");
        return s;
    }();
    // Cars count from 1 and slots from 0; an unknown number gets the nearest car.
    return sprites[std::clamp(vehicle, 1, cars::kPlayerCarCount) - 1];
}

}  // namespace content::menus
