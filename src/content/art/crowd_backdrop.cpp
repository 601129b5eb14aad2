#include "content/art/crowd_backdrop.hpp"

#include <algorithm>
#include <cmath>

namespace art {

using engine::Color;
using engine::ImageData;
using engine::Vec2;

namespace {

constexpr int kGroups = 3;

int tileWidthPixels() { return int(std::lround(kBackdropTile * kBackdropPixelsPerMetre)); }

int pictureRows(const BackdropTier& t) { return std::max(1, int(std::ceil((t.top - t.bottom) * kBackdropPixelsPerMetre))); }

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// A block's picture while it is painted: straight colour, row 0 at the top.
class Canvas {
public:
    Canvas(int w, int h, float top) : w_(w), h_(h), top_(top), px_(std::size_t(w) * std::size_t(h)) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]; }
    // The pixel row a height falls in (may lie off the canvas), and a row's height.
    int rowOf(float h) const { return int(std::floor((top_ - h) * kBackdropPixelsPerMetre)); }
    float heightOf(float row) const { return top_ - row / kBackdropPixelsPerMetre; }
    // Every pixel whose centre lies between the heights.
    void band(float h0, float h1, const Rgba& c) {
        for (int y = std::max(0, rowOf(h1)); y < std::min(h_, rowOf(h0) + 1); ++y) {
            const float h = heightOf(float(y) + 0.5f);
            if (h < h0 || h > h1) continue;
            for (int x = 0; x < w_; ++x) at(x, y) = c;
        }
    }

private:
    int w_, h_;
    float top_;
    std::vector<Rgba> px_;
};

// The crowd sheet read between its pixels, colour weighted by alpha so clear
// pixels do not darken the edges.
Rgba sample(const ImageData& img, float u, float v) {
    const float x = u * float(img.width) - 0.5f, y = v * float(img.height) - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    Rgba out;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int px = std::clamp(x0 + i, 0, img.width - 1), py = std::clamp(y0 + j, 0, img.height - 1);
            const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const std::uint8_t* p = &img.rgba[(std::size_t(py) * std::size_t(img.width) + std::size_t(px)) * 4];
            const float a = float(p[3]) / 255.0f * w;
            out.r += float(p[0]) / 255.0f * a;
            out.g += float(p[1]) / 255.0f * a;
            out.b += float(p[2]) / 255.0f * a;
            out.a += a;
        }
    if (out.a > 1e-6f) {
        out.r /= out.a;
        out.g /= out.a;
        out.b /= out.a;
    }
    return out;
}

// One fan, as the stands place a cut-out quad: the part of its cell the
// picture covers, standing on the seat. Pixels take the share of their four
// sub-samples the cut-out would keep (alpha at least kFanAlphaClip).
void paintFan(Canvas& c, const ImageData& fans, const SeatedFan& fan, float left, float seat, float tileWidthPixels) {
    const FanQuad q = fanQuad(fan, left, seat);
    const float perMetre = tileWidthPixels / kBackdropTile;
    const int px0 = int(std::floor(q.x0 * perMetre)), px1 = int(std::ceil(q.x1 * perMetre));
    const int py0 = std::max(0, c.rowOf(q.y1)), py1 = std::min(c.height() - 1, c.rowOf(q.y0));
    for (int py = py0; py <= py1; ++py)
        for (int px = std::max(0, px0); px < std::min(c.width(), px1); ++px) {
            Rgba sum;
            float kept = 0;
            for (int s = 0; s < 4; ++s) {
                const float x = (float(px) + 0.25f + 0.5f * float(s % 2)) / perMetre;
                const float h = c.heightOf(float(py) + 0.25f + 0.5f * float(s / 2));
                if (x < q.x0 || x > q.x1 || h < q.y0 || h > q.y1) continue;
                const Rgba f = sample(fans, q.u0 + (x - q.x0) / (q.x1 - q.x0) * (q.u1 - q.u0),
                                      q.vBottom + (h - q.y0) / (q.y1 - q.y0) * (q.vTop - q.vBottom));
                if (f.a < kFanAlphaClip) continue;
                sum.r += f.r;
                sum.g += f.g;
                sum.b += f.b;
                kept += 1;
            }
            if (kept == 0) continue;
            const float k = kept / 4;
            Rgba& d = c.at(px, py);
            d.r = d.r * (1 - k) + sum.r / kept * fan.shade * k;
            d.g = d.g * (1 - k) + sum.g / kept * fan.shade * k;
            d.b = d.b * (1 - k) + sum.b / kept * fan.shade * k;
            d.a = d.a * (1 - k) + k;
        }
}

Rgba untinted(const Color& c, const Color& tint) {
    auto div = [](float a, float b) { return std::clamp(a / std::max(b, 1e-3f), 0.0f, 1.0f); };
    return {div(c.r, tint.r), div(c.g, tint.g), div(c.b, tint.b), c.a};
}

// A tier's rows for one group, painted back to front: each row's riser, then
// its fans, which hide the lower part of the row behind.
Canvas paintTier(const BackdropTier& tier, std::size_t tierIndex, FanGroup group, const ImageData& fans,
                 const BackdropFans& style, const Color& tint) {
    const int w = tileWidthPixels();
    Canvas c(w, pictureRows(tier), tier.top);
    c.band(tier.bottom - 1, tier.top + 1, untinted(tier.above, tint));
    SeatRng rng(style.seed * 97u + std::uint32_t(tierIndex) * 13u + std::uint32_t(group) * 7919u + 1u);
    const Rgba riser = untinted(tier.riser, tint);
    for (std::size_t i = tier.rows.size(); i-- > 0;) {
        const BackdropRow& row = tier.rows[i];
        // The first riser reaches below the picture's lowest pixel centre, so no edge row shows what is above.
        c.band(i == 0 ? tier.bottom - 1 : row.seat, row.riserTop, riser);
        for (int k = 0; k < kBackdropSeats; ++k) {
            if (rng.next() >= style.density) continue;
            // A home or away tile mixes in an odd fan of the other sort, as the stands do.
            const SeatedFan fan = seatFan(rng, group, false, row.light);
            paintFan(c, fans, fan, float(k) * kFanWidth, row.seat, float(w));
        }
    }
    return c;
}

std::uint8_t byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

BackdropSheet::BackdropSheet(const std::vector<BackdropTier>& tiers) : tiers_(tiers.size()) {
    width_ = tileWidthPixels() + 2 * kBackdropGutter;
    int y = 0;
    for (int g = 0; g < kGroups; ++g)
        for (const BackdropTier& t : tiers) {
            blocks_.push_back({kBackdropGutter, y + kBackdropGutter, tileWidthPixels(), pictureRows(t), t.top});
            y += pictureRows(t) + 2 * kBackdropGutter;
        }
    height_ = y;
}

Vec2 BackdropSheet::uv(FanGroup group, std::size_t tier, float along, float h) const {
    const Block& b = block(group, tier);
    const float x = float(b.x0) + along * float(b.width);
    const float y = float(b.y0) + (b.top - h) * kBackdropPixelsPerMetre;
    return {x / float(width_), y / float(height_)};
}

ImageData paintBackdrop(const std::vector<BackdropTier>& tiers, const ImageData& fans, const BackdropFans& style,
                        const Color& tint) {
    const BackdropSheet sheet(tiers);
    ImageData out{sheet.width(), sheet.height(), std::vector<std::uint8_t>(std::size_t(sheet.width()) * std::size_t(sheet.height()) * 4, 0)};
    for (int g = 0; g < kGroups; ++g)
        for (std::size_t k = 0; k < tiers.size(); ++k) {
            Canvas c = paintTier(tiers[k], k, FanGroup(g), fans, style, tint);
            const BackdropSheet::Block& b = sheet.block(FanGroup(g), k);
            // The picture with its gutters: across, it wraps (the tile repeats
            // along the stand); up and down, the edge rows repeat.
            for (int y = -kBackdropGutter; y < b.height + kBackdropGutter; ++y)
                for (int x = -kBackdropGutter; x < b.width + kBackdropGutter; ++x) {
                    const Rgba& p = c.at((x + b.width) % b.width, std::clamp(y, 0, b.height - 1));
                    std::uint8_t* d = &out.rgba[(std::size_t(b.y0 + y) * std::size_t(out.width) + std::size_t(b.x0 + x)) * 4];
                    d[0] = byte(p.r);
                    d[1] = byte(p.g);
                    d[2] = byte(p.b);
                    d[3] = byte(p.a);
                }
        }
    return out;
}

}  // namespace art
