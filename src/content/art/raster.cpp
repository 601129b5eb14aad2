/*
 * Draws shapes into a float buffer of premultiplied RGBA and converts it to straight-alpha bytes
 * at the end. Both fill overloads and cut go through cover, which turns a shape's distance into
 * coverage and hands touched pixels to a callback that changes px_; fillAll visits the whole
 * picture at full coverage instead. Each draw works on what earlier ones left, so the order of
 * calls decides the picture. Reading back through at, alphaByte or image leaves the buffer as it
 * is, so drawing can go on afterwards.
 */
#include "content/art/raster.hpp"

#include <algorithm>
#include <cmath>

namespace art {

using engine::Color;
using engine::Vec2;

// Sizes below 1 become 1, so px_ holds at least one pixel and the clamps in at have a valid range.
Raster::Raster(int width, int height, const Color& bg)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), px_(std::size_t(width_) * std::size_t(height_) * 4) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = bg.r * bg.a;
        px_[i + 1] = bg.g * bg.a;
        px_[i + 2] = bg.b * bg.a;
        px_[i + 3] = bg.a;
    }
}

// Does no bounds check: x and y must lie inside the picture, which cover's clipping and fillAll's
// loops ensure.
void Raster::blend(int x, int y, const Color& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    const float k = 1 - a;
    // The new colour is straight and needs the factor a; the stored one already carries its alpha
    // and is only scaled by k. White at coverage 0.5 over opaque black gives 0.5 in r, g and b,
    // and alpha 0.5 + 1 * 0.5 = 1.
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

namespace {

// Visits the pixels a shape touches with their coverage. Shape distances
// change by at most one pixel per pixel (min and max of distances keep that),
// so one sample at a block's centre tells when the whole block lies clearly
// inside or outside; only blocks on the edge are sampled pixel by pixel.
template <class Visit>
void cover(const Shape& shape, int width, int height, Visit visit) {
    constexpr int kBlock = 8;
    // About 6.16 pixels: a corner is at most 5.66 from the centre, so a centre reading beyond this
    // leaves even the corner more than half a pixel from the edge.
    const float reach = kBlock * 0.7072f + 0.5f;  // half the block's diagonal, plus the edge's half pixel
    // The shape's box is clipped to the picture; a shape wholly outside gives an empty range and
    // no visits.
    const int x0 = std::max(0, int(std::floor(shape.lo().x))), y0 = std::max(0, int(std::floor(shape.lo().y)));
    const int x1 = std::min(width, int(std::ceil(shape.hi().x)) + 1);
    const int y1 = std::min(height, int(std::ceil(shape.hi().y)) + 1);
    for (int by = y0; by < y1; by += kBlock)
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            const float d = shape.distance(Vec2(float(bx + ex) * 0.5f, float(by + ey) * 0.5f));
            if (d > reach) continue;
            const bool solid = d < -reach;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    // Coverage falls linearly over one pixel across the edge: distance -0.5 gives
                    // 1, 0 gives 0.5 and 0.5 gives 0.
                    const float cov = solid ? 1.0f
                                            : std::clamp(0.5f - shape.distance(Vec2(float(x) + 0.5f, float(y) + 0.5f)),
                                                         0.0f, 1.0f);
                    if (cov > 0) visit(x, y, cov);
                }
        }
}

}  // namespace

void Raster::fill(const Shape& shape, const Color& color) {
    cover(shape, width_, height_, [&](int x, int y, float cov) { blend(x, y, color, cov); });
}

// The paint runs only for pixels with some coverage, and block by block rather than in rows, so it
// should depend on the position alone.
void Raster::fill(const Shape& shape, const Paint& paint) {
    cover(shape, width_, height_,
          [&](int x, int y, float cov) { blend(x, y, paint(Vec2(float(x) + 0.5f, float(y) + 0.5f)), cov); });
}

void Raster::fillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) blend(x, y, paint(Vec2(float(x) + 0.5f, float(y) + 0.5f)), 1);
}

void Raster::cut(const Shape& shape) {
    cover(shape, width_, height_, [&](int x, int y, float cov) {
        float* p = &px_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
        // Alpha and the premultiplied colour shrink together, so what remains keeps its hue:
        // coverage 0.25 leaves 75% of all four.
        for (int k = 0; k < 4; ++k) p[k] *= 1 - cov;
    });
}

Color Raster::at(int x, int y) const {
    // Coordinates outside the picture read the nearest border pixel.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const float* p = &px_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    // Dividing by an alpha this close to zero would blow up the colour.
    if (p[3] <= 1e-6f) return Color::clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

namespace {

// Adding 0.5 before truncating rounds to the nearest byte: 0.5 becomes 128.
std::uint8_t q(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::uint8_t Raster::alphaByte(int x, int y) const { return q(at(x, y).a); }

engine::ImageData Raster::image() const {
    engine::ImageData img{width_, height_, std::vector<std::uint8_t>(std::size_t(width_) * std::size_t(height_) * 4)};
    std::vector<std::uint8_t> known(std::size_t(width_) * std::size_t(height_));
    std::size_t clear = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(width_) + std::size_t(x);
            const Color c = at(x, y);
            const std::uint8_t a = q(c.a);
            img.rgba[i * 4] = q(c.r);
            img.rgba[i * 4 + 1] = q(c.g);
            img.rgba[i * 4 + 2] = q(c.b);
            img.rgba[i * 4 + 3] = a;
            // Judged by the rounded byte, so a pixel with a trace of alpha that rounds to 0 also
            // takes its neighbours' colour below.
            known[i] = a > 0;
            clear += a == 0;
        }
    // Spread edge colours a few pixels into the clear area (what mipmaps and
    // linear filtering reach), so their straight-alpha blend keeps the hue.
    for (int pass = 0; pass < 4 && clear > 0; ++pass) {
        // Pixels filled in this pass become sources only in the next one. Marking them in known
        // directly would smear colours along the scan direction, right across the picture.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(width_) + std::size_t(x);
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const std::size_t j = std::size_t(ny) * std::size_t(width_) + std::size_t(nx);
                        if (!known[j]) continue;
                        r += img.rgba[j * 4];
                        g += img.rgba[j * 4 + 1];
                        b += img.rgba[j * 4 + 2];
                        ++n;
                    }
                if (n == 0) continue;
                // Only the colour bytes change; alpha stays 0, so the pixel remains invisible.
                img.rgba[i * 4] = std::uint8_t(r / n);
                img.rgba[i * 4 + 1] = std::uint8_t(g / n);
                img.rgba[i * 4 + 2] = std::uint8_t(b / n);
                next[i] = 1;
            }
        known = std::move(next);
    }
    return img;
}

Raster::Paint verticalGradient(float y0, float y1, const Color& top, const Color& bottom) {
    // With y0 = 10 and y1 = 30, a pixel centre at 15 gives 0.25. The lower limit on the span
    // avoids dividing by zero when both ends coincide.
    return [=](Vec2 p) { return Color::lerp(top, bottom, (p.y - y0) / std::max(y1 - y0, 1e-6f)); };
}

Raster::Paint radialGradient(Vec2 c, float radius, const Color& inner, const Color& outer) {
    return [=](Vec2 p) { return Color::lerp(inner, outer, glm::length(p - c) / std::max(radius, 1e-6f)); };
}

}  // namespace art
