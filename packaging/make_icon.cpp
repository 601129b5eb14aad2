// Draws the game's icon (a ball over a pitch's centre circle, a boost streak
// behind it) as a PNG of the given size: make_icon <size> <out.png>.
// Each pixel is the mean of 4x4 samples, so edges are smooth at any size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba over(Rgba top, Rgba under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The colour at (x, y) in a 1x1 square, y down.
Rgba sample(float x, float y) {
    Rgba c{0, 0, 0, 0};
    // A rounded square of striped grass.
    const float r = 0.18f;
    const float qx = std::max(std::abs(x - 0.5f) - (0.5f - r), 0.0f), qy = std::max(std::abs(y - 0.5f) - (0.5f - r), 0.0f);
    if (qx * qx + qy * qy > r * r) return c;
    const bool stripe = int(std::floor(y * 6)) % 2 == 0;
    c = stripe ? Rgba{0.18f, 0.55f, 0.22f, 1} : Rgba{0.14f, 0.47f, 0.19f, 1};
    // The halfway line and the centre circle.
    const float dx = x - 0.5f, dy = y - 0.5f, d = std::sqrt(dx * dx + dy * dy);
    if (std::abs(d - 0.36f) < 0.018f || std::abs(y - 0.5f) < 0.014f) c = over({1, 1, 1, 0.85f}, c);
    // The boost streak, fading out to the left.
    const float bx = x - 0.58f, by = y - 0.56f;
    if (bx < 0 && bx > -0.5f && std::abs(by + bx * 0.35f) < 0.07f * (1 + bx * 1.6f))
        c = over({1.0f, 0.55f, 0.1f, 0.9f * (1 + bx * 2)}, c);
    // The ball: white with dark patches, a shadow below.
    const float sx = x - 0.6f, sy = y - 0.76f;
    if (sx * sx / 0.04f + sy * sy / 0.004f < 1) c = over({0, 0, 0, 0.35f}, c);
    const float cx = x - 0.58f, cy = y - 0.52f, rb = 0.21f, db = std::sqrt(cx * cx + cy * cy);
    if (db < rb) {
        const float shade = 0.78f + 0.22f * std::clamp(1 - (cx + cy + 0.1f) * 2.5f, 0.0f, 1.0f);
        Rgba ball{shade, shade, shade, 1};
        const float patch[][2] = {{0, 0}, {0.12f, -0.1f}, {-0.13f, -0.08f}, {0.1f, 0.13f}, {-0.12f, 0.12f}};
        for (const auto& p : patch) {
            const float px = cx - p[0], py = cy - p[1];
            if (px * px + py * py < 0.045f * 0.045f) ball = {0.12f, 0.12f, 0.15f, 1};
        }
        if (db > rb - 0.012f) ball = {0.1f, 0.1f, 0.1f, 1};
        c = over(ball, c);
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <size> <out.png>\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "size must be 16 to 1024\n");
        return 2;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return 1;
    constexpr int n = 4;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const Rgba c = sample((x + (i + 0.5f) / n) / size, (y + (j + 0.5f) / n) / size);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            row[x * 4 + 0] = byte(a > 0 ? r / a : 0);
            row[x * 4 + 1] = byte(a > 0 ? g / a : 0);
            row[x * 4 + 2] = byte(a > 0 ? b / a : 0);
            row[x * 4 + 3] = byte(a / (n * n));
        }
    }
    const int rc = IMG_SavePNG(s, argv[2]);
    SDL_FreeSurface(s);
    if (rc != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return 0;
}
