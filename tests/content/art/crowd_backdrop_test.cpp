// The crowd's painted backdrop: the picture follows the crowd's density and
// seed and tiles seamlessly, and each stand's slope is covered once, every
// piece reading the part of the sheet that belongs to its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/crowd_backdrop.hpp"
#include "content/art/crowd_sprites.hpp"
#include "content/art/stands.hpp"

namespace {

using engine::Color;
using engine::ImageData;

const Color kRiser = Color::hex(0x303848);

std::vector<art::BackdropTier> twoRows() {
    art::BackdropTier t;
    t.rows = {{1.0f, 1.4f, 1.0f}, {1.4f, 1.8f, 1.0f}};
    t.bottom = 1.0f;
    t.top = 2.6f;
    t.riser = kRiser;
    t.above = Color(kRiser.r, kRiser.g, kRiser.b, 0);
    return {t};
}

const std::uint8_t* pixel(const ImageData& img, int x, int y) {
    return &img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
}

// Share of a block's pixels that show a fan (not the riser, not clear).
float fanShare(const ImageData& img, const art::BackdropSheet::Block& b) {
    auto byte = [](float c) { return int(std::lround(c * 255)); };
    int fans = 0;
    for (int y = b.y0; y < b.y0 + b.height; ++y)
        for (int x = b.x0; x < b.x0 + b.width; ++x) {
            const std::uint8_t* p = pixel(img, x, y);
            const bool riser = p[0] == byte(kRiser.r) && p[1] == byte(kRiser.g) && p[2] == byte(kRiser.b);
            fans += p[3] > 0 && !riser;
        }
    return float(fans) / float(b.width * b.height);
}

TEST(CrowdBackdrop, FansFollowDensityAndSeedOverTheRisers) {
    const ImageData sheet = art::crowdSheet(Color::hex(0xE0342C), Color::hex(0x2A6BE0));
    const auto tiers = twoRows();
    const art::BackdropSheet layout(tiers);
    const Color tint = Color::white();
    const ImageData none = art::paintBackdrop(tiers, sheet, {0, 1}, tint);
    const ImageData half = art::paintBackdrop(tiers, sheet, {0.5f, 1}, tint);
    const ImageData full = art::paintBackdrop(tiers, sheet, {1, 1}, tint);
    ASSERT_EQ(full.width, layout.width());
    ASSERT_EQ(full.height, layout.height());
    for (const art::FanGroup g : {art::FanGroup::Home, art::FanGroup::Away, art::FanGroup::Mixed}) {
        const art::BackdropSheet::Block b = layout.block(g, 0);
        EXPECT_EQ(fanShare(none, b), 0.0f);
        EXPECT_GT(fanShare(half, b), 0.1f);
        EXPECT_GT(fanShare(full, b), fanShare(half, b) * 1.3f);
        // Between the risers' top and the picture's top nothing but heads: clear elsewhere.
        int clear = 0;
        const int row = b.y0 + int((b.top - 2.0f) * art::kBackdropPixelsPerMetre);  // over the risers, among the heads
        for (int x = b.x0; x < b.x0 + b.width; ++x) clear += pixel(full, x, row)[3] == 0;
        EXPECT_GT(clear, 0) << "the structure shows between the heads";
        EXPECT_LT(clear, b.width);
    }
    EXPECT_EQ(art::paintBackdrop(tiers, sheet, {0.5f, 1}, tint).rgba, half.rgba);
    EXPECT_NE(art::paintBackdrop(tiers, sheet, {0.5f, 2}, tint).rgba, half.rgba);
}

TEST(CrowdBackdrop, TilesRepeatAcrossTheirGuttersAndRisersTakeOffTheTint) {
    const ImageData sheet = art::crowdSheet(Color::hex(0xE0342C), Color::hex(0x2A6BE0));
    const auto tiers = twoRows();
    const art::BackdropSheet layout(tiers);
    const ImageData img = art::paintBackdrop(tiers, sheet, {1, 3}, Color::white());
    const art::BackdropSheet::Block b = layout.block(art::FanGroup::Away, 0);
    for (int y = b.y0; y < b.y0 + b.height; ++y) {
        // The gutter left of the tile is the tile's right edge, and the other way round.
        EXPECT_TRUE(std::equal(pixel(img, b.x0 - 1, y), pixel(img, b.x0 - 1, y) + 4, pixel(img, b.x0 + b.width - 1, y))) << y;
        EXPECT_TRUE(std::equal(pixel(img, b.x0 + b.width, y), pixel(img, b.x0 + b.width, y) + 4, pixel(img, b.x0, y))) << y;
    }
    // An empty crowd under a grey tint: the riser comes out as the structure shows it once tinted.
    const Color tint = Color::gray(0.8f);
    const ImageData bare = art::paintBackdrop(tiers, sheet, {0, 3}, tint);
    const std::uint8_t* p = pixel(bare, b.x0, b.y0 + b.height);  // the gutter under the bottom row repeats it
    EXPECT_NEAR(p[0] / 255.0f * 0.8f, kRiser.r, 0.01f);
    EXPECT_NEAR(p[2] / 255.0f * 0.8f, kRiser.b, 0.01f);
    EXPECT_EQ(p[3], 255);
}

// Each stand's backdrop: the pieces of a tier tile its slope without gaps or
// overlaps (their area is the tier's), and every corner's texture
// coordinates are its place along the stand and its height, in one block.
TEST(Stands, BackdropCoversEachTierOnceReadingItsPlaceInTheSheet) {
    const auto tiers = art::standTiers(Color::white());
    const art::BackdropSheet layout(tiers);
    for (const art::StandSide side : {art::StandSide::West, art::StandSide::East, art::StandSide::South, art::StandSide::North}) {
        const art::StandMeshes m =
            art::standMeshes(side, art::BowlFront{}, {Color::hex(0xFF0000), Color::hex(0x0000FF), 0.85f, 7});
        ASSERT_FALSE(m.backdrop.empty());
        ASSERT_FALSE(m.backdropHeads.empty());
        const bool ends = side == art::StandSide::South || side == art::StandSide::North;
        auto along = [&](const engine::Vec3& p) { return ends ? p.x : p.z; };
        for (std::size_t tier = 0; tier < tiers.size(); ++tier) {
            // Area in (along, height), and the trapezoid's from its lowest and highest corners.
            double area = 0;
            float hMin = 1e9f, hMax = -1e9f, lowMin = 1e9f, lowMax = -1e9f, highMin = 1e9f, highMax = -1e9f;
            std::vector<engine::Vec2> lows;
            for (const engine::Mesh* mesh : {&m.backdrop, &m.backdropHeads}) {
                const auto& v = mesh->vertices();
                const auto& idx = mesh->indices();
                for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
                    const engine::Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
                    const float mid = (a.y + b.y + c.y) / 3;
                    if (mid < tiers[tier].bottom || mid > tiers[tier].top) continue;
                    area += std::abs((along(b) - along(a)) * (c.y - a.y) - (along(c) - along(a)) * (b.y - a.y)) * 0.5;
                    for (const std::uint32_t k : {idx[i], idx[i + 1], idx[i + 2]}) {
                        const engine::Vec3 p = v[k].position;
                        hMin = std::min(hMin, p.y);
                        hMax = std::max(hMax, p.y);
                        lows.push_back({along(p), p.y});
                        // Texture coordinates: the block of the corner's group, its place along the tile, its height.
                        const float frac = along(p) / art::kBackdropTile - std::floor(along(p) / art::kBackdropTile);
                        bool inSomeBlock = false;
                        for (const art::FanGroup g : {art::FanGroup::Home, art::FanGroup::Away, art::FanGroup::Mixed}) {
                            const engine::Vec2 want = layout.uv(g, tier, frac, p.y);
                            const engine::Vec2 wrapped = layout.uv(g, tier, frac < 0.5f ? frac + 1 : frac - 1, p.y);
                            const engine::Vec2 uv = v[k].uv;
                            const auto near = [&](engine::Vec2 w) { return glm::length(uv - w) < 1e-3f; };
                            inSomeBlock = inSomeBlock || near(want) || near(wrapped);
                        }
                        EXPECT_TRUE(inSomeBlock) << int(side) << " tier " << tier << " at " << along(p) << ", " << p.y;
                    }
                }
            }
            for (const engine::Vec2& p : lows) {
                if (p.y < hMin + 1e-3f) lowMin = std::min(lowMin, p.x), lowMax = std::max(lowMax, p.x);
                if (p.y > hMax - 1e-3f) highMin = std::min(highMin, p.x), highMax = std::max(highMax, p.x);
            }
            const double trapezoid = (hMax - hMin) * ((lowMax - lowMin) + (highMax - highMin)) * 0.5;
            EXPECT_NEAR(area, trapezoid, trapezoid * 1e-4) << int(side) << " tier " << tier;
            EXPECT_NEAR(hMin, tiers[tier].bottom, 1e-3f);
            EXPECT_NEAR(hMax, tiers[tier].top, 1e-3f);
        }
    }
}

}  // namespace
