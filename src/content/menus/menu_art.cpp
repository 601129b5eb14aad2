#include "content/menus/menu_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/raster.hpp"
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
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
};

// An elliptic band of `width` pixels round `c` with half-axes `axes`
// (approximate distance; good for thin painted lines).
Shape ellipseLine(Vec2 c, Vec2 axes, float width) {
    const float scale = std::min(axes.x, axes.y);
    return Shape(
        [=](Vec2 p) {
            const Vec2 q = (p - c) / axes;
            return std::abs((std::sqrt(q.x * q.x + q.y * q.y) - 1) * scale) - width * 0.5f;
        },
        c - axes - Vec2(width + 2), c + axes + Vec2(width + 2));
}

void floodlight(Raster& r, Vec2 lamp, float w, float h, float towerFoot) {
    // Glow, beams down to the pitch, the mast and the lamp bank.
    r.fill(Shape::circle(lamp, w * 0.3f),
           art::radialGradient(lamp, w * 0.3f, Color::hex(0xFFF4D6, 0.55f), Color::hex(0xFFF4D6, 0)));
    const float toward = lamp.x < w / 2 ? 1.0f : -1.0f;
    for (int i = 0; i < 3; ++i) {
        const float spread = w * (0.1f + 0.12f * float(i));
        const Vec2 a = lamp + Vec2(toward * spread, h * 0.95f), b = lamp + Vec2(toward * (spread + w * 0.16f), h * 0.95f);
        r.fill(Shape::polygon({lamp, a, b}), Color::hex(0xE8F0FF, 0.05f));
    }
    r.fill(Shape::segment(lamp + Vec2(0, h * 0.03f), Vec2(lamp.x, towerFoot), w * 0.006f), Color::hex(0x0A0F22));
    const Vec2 bank(w * 0.05f, h * 0.04f);
    r.fill(Shape::roundedRect(lamp - bank * 0.5f, lamp + bank * 0.5f, h * 0.006f), Color::hex(0x1A2038));
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = lamp + Vec2((float(i) - 1.5f) * bank.x * 0.24f, 0);
        r.fill(Shape::circle(c, bank.y * 0.3f), Color::hex(0xFFFFF4));
    }
}

}  // namespace

engine::ImageData backdropImage(int w) {
    const int h = w * 9 / 16;
    const float W = float(w), H = float(h);
    Raster r(w, h);

    // Sky: deep navy overhead to a bright blue haze low down.
    r.fillAll([&](Vec2 p) {
        const float v = p.y / H;
        return v < 0.42f ? Color::lerp(Color::hex(0x070F2E), Color::hex(0x2455B8), v / 0.42f)
                         : Color::lerp(Color::hex(0x2455B8), Color::hex(0x3E6FD0), (v - 0.42f) / 0.2f);
    });

    // The far stand: a bowl across the picture, its roof line dipping in the middle.
    const float standTop = 0.33f, standBottom = 0.57f;
    std::vector<Vec2> bowl;
    for (int i = 0; i <= 32; ++i) {
        const float u = float(i) / 32;
        bowl.push_back({u * W, H * (standTop + 0.05f * std::sin(u * kPi))});
    }
    bowl.push_back({W, H * standBottom});
    bowl.push_back({0, H * standBottom});
    r.fill(Shape::polygon(bowl), art::verticalGradient(H * standTop, H * standBottom, Color::hex(0x1B2450),
                                                       Color::hex(0x2C3C78)));
    // Roof edge lit by the lamps.
    std::vector<Vec2> roof(bowl.begin(), bowl.begin() + 33);
    r.fill(Shape::polyline(roof, H * 0.008f), Color::hex(0x9FB6F0, 0.7f));

    // The crowd: specks in the fans' colours, denser towards the front rows.
    const Color fans[] = {Color::hex(0xE0342C), Color::hex(0x2A6BE0), Color::hex(0xFFFFFF), Color::hex(0xFFC93E),
                          Color::hex(0xFF7A1A)};
    Lcg rng{7};
    for (int i = 0; i < 2600; ++i) {
        const float u = rng.next();
        const float top = standTop + 0.05f * std::sin(u * kPi) + 0.025f;
        const float v = top + (standBottom - top) * std::sqrt(rng.next());
        const Color c = fans[int(rng.next() * 5) % 5];
        r.fill(Shape::circle({u * W, v * H}, H * (0.003f + 0.003f * rng.next())), c.withAlpha(0.55f));
    }
    // Advert boards along the front of the stand.
    const Color boards[] = {Color::hex(0xFFC93E), Color::hex(0x22B8F0), Color::hex(0xFF4FA0), Color::hex(0x56E07A)};
    for (int i = 0; i < 8; ++i) {
        const float x0 = W * (0.06f + 0.11f * float(i)), x1 = x0 + W * 0.1f;
        r.fill(Shape::rect({x0, H * (standBottom - 0.025f)}, {x1, H * standBottom}), boards[i % 4].withAlpha(0.85f));
    }

    floodlight(r, {W * 0.1f, H * 0.1f}, W, H, H * (standTop + 0.02f));
    floodlight(r, {W * 0.9f, H * 0.1f}, W, H, H * (standTop + 0.02f));

    // The pitch in perspective: stripes that widen towards the viewer.
    const float pitchTop = standBottom;
    const Shape pitch = Shape::polygon({{W * 0.02f, H * pitchTop}, {W * 0.98f, H * pitchTop}, {W * 1.4f, H},
                                        {W * -0.4f, H}});
    r.fill(pitch, [&](Vec2 p) {
        const float depth = 1.0f / std::max(0.02f, p.y / H - pitchTop + 0.06f);  // far: large
        const float across = (p.x / W - 0.5f) / (1.0f + 3.0f * (p.y / H - pitchTop)) * 14;
        const bool light = (int(std::floor(across + 100)) & 1) == 0;
        const Color near = light ? Color::hex(0x46B04E) : Color::hex(0x379A42);
        return Color::lerp(near, Color::hex(0x1E5A33), std::clamp((depth - 2.5f) / 14.0f, 0.0f, 1.0f));
    });
    const Color chalk = Color::hex(0xF4FFF4, 0.85f);
    const float lw = H * 0.006f;
    r.fill(Shape::segment({W * 0.03f, H * (pitchTop + 0.02f)}, {W * 0.97f, H * (pitchTop + 0.02f)}, lw), chalk);
    r.fill(Shape::segment({W * 0.5f, H * (pitchTop + 0.02f)}, {W * 0.5f, H}, lw * 1.3f), chalk);
    r.fill(ellipseLine({W * 0.5f, H * 0.79f}, {W * 0.2f, H * 0.13f}, lw * 1.4f), chalk);
    r.fill(Shape::circle({W * 0.5f, H * 0.79f}, lw * 2), chalk);

    // Corners darker, so the menu's cards stand out.
    r.fillAll([&](Vec2 p) {
        const Vec2 d((p.x / W - 0.5f) * 1.6f, (p.y / H - 0.48f) * 1.9f);
        const float k = std::clamp(std::sqrt(d.x * d.x + d.y * d.y) - 0.45f, 0.0f, 1.0f);
        return Color(0.01f, 0.02f, 0.08f, 0.7f * k * k);
    });
    return r.image();
}

std::shared_ptr<const engine::Sprite> backdropSprite() {
    static const auto s = spriteOf(backdropImage(), "menu backdrop");
    return s;
}

engine::ImageData spinnerRingImage(int size) {
    const float s = float(size), c = s * 0.5f, radius = s * 0.4f, thick = s * 0.11f;
    Raster r(size, size);
    // The arc grows from clear to solid clockwise from straight up.
    r.fill(Shape::ring({c, c}, radius, thick), [&](Vec2 p) {
        float t = std::atan2(p.x - c, -(p.y - c)) / (2 * kPi);
        if (t < 0) t += 1;
        return Color(1, 1, 1, t * t);
    });
    r.fill(Shape::circle({c - 0.001f, c - radius}, thick * 0.5f), Color::white());  // the head
    return r.image();
}

std::shared_ptr<const engine::Sprite> spinnerRingSprite() {
    static const auto s = spriteOf(spinnerRingImage(), "spinner ring");
    return s;
}

std::shared_ptr<const engine::Sprite> shineSprite() {
    static const auto s = [] {
        Raster r(8, 64);
        r.fillAll(art::verticalGradient(0, 40, Color(1, 1, 1, 0.32f), Color(1, 1, 1, 0)));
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

}  // namespace content::menus
