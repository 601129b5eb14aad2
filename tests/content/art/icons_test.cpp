// The UI pictures: shape, transparency and smooth edges of every icon, and
// the 9-slice button face.
#include <gtest/gtest.h>

#include <string>

#include "content/art/icons.hpp"
#include "content/art/lettering.hpp"
#include "engine/render/image_file.hpp"
#include "support/test_game.hpp"

namespace {

int alphaAt(const engine::ImageData& img, int x, int y) {
    return img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4 + 3];
}

class IconTest : public ::testing::TestWithParam<art::Icon> {};

TEST_P(IconTest, ClearCornersSolidSymbolAndSmoothEdges) {
    const art::Icon icon = GetParam();
    const engine::ImageData img = art::iconImage(icon, 128);
    ASSERT_EQ(img.width, 128);
    ASSERT_EQ(img.height, 128);
    ASSERT_EQ(img.rgba.size(), 128u * 128u * 4u);
    engine::ImageFile::savePng(img, test::artifactPath(std::string("icon_") + art::iconName(icon) + ".png"));

    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {3, 3}, {124, 124}})
        EXPECT_EQ(alphaAt(img, x, y), 0) << "corner " << x << "," << y;

    // The symbol sits in the middle: some opaque pixels in the central quarter
    // (the pause bars leave a gap exactly at the centre, hence an area).
    int opaqueCentre = 0;
    for (int y = 48; y < 80; ++y)
        for (int x = 40; x < 88; ++x) opaqueCentre += alphaAt(img, x, y) == 255;
    EXPECT_GT(opaqueCentre, 32 * 48 / 3) << "centre mostly clear";

    // Anti-aliased: edges hold partly covered pixels, and the picture is neither
    // a speck nor a filled square.
    int partial = 0, covered = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int a = alphaAt(img, x, y);
            partial += a > 10 && a < 245;
            covered += a > 127;
        }
    EXPECT_GT(partial, 100);
    EXPECT_GT(covered, 128 * 128 / 8);
    EXPECT_LT(covered, 128 * 128 * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(AllIcons, IconTest, ::testing::ValuesIn(art::kAllIcons),
                         [](const auto& info) { return std::string(art::iconName(info.param)); });

TEST(Icons, ArrowsPointTheirWay) {
    // The tip of each arrow is opaque and the opposite point of the same
    // axis is clear (the tail is narrower than the head).
    struct Case {
        art::Icon icon;
        int tipX, tipY, backX, backY;
    };
    for (const Case& c : {Case{art::Icon::ArrowRight, 100, 64, 27, 40}, Case{art::Icon::ArrowLeft, 27, 64, 100, 40},
                          Case{art::Icon::ArrowDown, 64, 100, 40, 27}, Case{art::Icon::ArrowUp, 64, 27, 40, 100}}) {
        const engine::ImageData img = art::iconImage(c.icon, 128);
        EXPECT_EQ(alphaAt(img, c.tipX, c.tipY), 255) << art::iconName(c.icon);
        EXPECT_EQ(alphaAt(img, c.backX, c.backY), 0) << art::iconName(c.icon);
    }
}

TEST(Icons, ScaleToAnySizeAndClampTinyOnes) {
    const engine::ImageData big = art::iconImage(art::Icon::Coin, 256);
    EXPECT_EQ(big.width, 256);
    EXPECT_EQ(alphaAt(big, 128, 128), 255);
    const engine::ImageData tiny = art::iconImage(art::Icon::Star, 1);
    EXPECT_EQ(tiny.width, 8);
    EXPECT_EQ(tiny.rgba.size(), 8u * 8u * 4u);
}

TEST(ButtonImage, CornersClearMiddleOpaqueAndBorderHoldsTheCorner) {
    const art::SlicedImage b = art::buttonImage(64, 18);
    engine::ImageFile::savePng(b.image, test::artifactPath("button.png"));
    ASSERT_EQ(b.image.width, 64);
    EXPECT_EQ(alphaAt(b.image, 0, 0), 0);
    EXPECT_EQ(alphaAt(b.image, 63, 63), 0);
    EXPECT_EQ(alphaAt(b.image, 32, 32), 255);
    EXPECT_GE(b.border, 18);
    EXPECT_LT(b.border * 2, 64);
    // Stretching copies the edge rows and columns just inside the border, so
    // along the middle they must not change: the corner's curve ends inside it.
    for (int y = b.border; y < 64 - b.border; ++y) {
        EXPECT_EQ(alphaAt(b.image, 1, y), alphaAt(b.image, 1, b.border)) << y;
        EXPECT_EQ(alphaAt(b.image, 0, y), alphaAt(b.image, 0, b.border)) << y;
    }
    // Light enough to be tinted into any colour.
    const std::uint8_t* mid = &b.image.rgba[(32 * 64 + 32) * 4];
    EXPECT_GT(mid[0], 190);
}

TEST(Lettering, WidthGrowsWithTextAndDrawingStaysInsideIt) {
    const float h = 40;
    EXPECT_GT(art::textWidth("WW", h), art::textWidth("W", h));
    EXPECT_GT(art::textWidth("GOAL", h), art::textWidth("GO", h));
    EXPECT_FLOAT_EQ(art::textWidth("goal", h), art::textWidth("GOAL", h));
    const float w = art::textWidth("GOAL 2", h);
    art::Raster r(int(w) + 20, 60);
    art::drawText(r, "GOAL 2", {10, 10}, h, engine::Color::white());
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < r.width(); ++x) {
            const bool lit = r.at(x, y).a > 0.5f;
            const bool inBox = x >= 9 && x <= 11 + int(w) && y >= 9 && y <= 11 + int(h);
            (inBox ? inside : outside) += lit;
        }
    EXPECT_GT(inside, int(w * h / 6));
    EXPECT_EQ(outside, 0);
}

}  // namespace
