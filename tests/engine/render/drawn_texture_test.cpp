// Drawn textures: a known size before any drawing, pixels drawn on first
// need, and once the GL context holds them, no CPU copy until asked again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/texture.hpp"
#include "render_fixture.hpp"
#include "support/test_game.hpp"

namespace {

using namespace engine;
using namespace render_test;

// A 2x1 picture, red then blue, that counts how often it is drawn.
struct Counted {
    // Shared with the drawing function, which keeps its own copy of the pointer, so the count
    // stays valid if the texture outlives this struct.
    std::shared_ptr<int> draws = std::make_shared<int>(0);
    // The width and height are only what is promised. The function draws 2x1 regardless, which
    // lets a test ask for a mismatch.
    std::shared_ptr<Texture> texture(int w = 2, int h = 1, TextureFilter filter = TextureFilter::Nearest) {
        return Texture::drawn(
            w, h,
            [d = draws] {
                ++*d;
                return ImageData{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
            },
            filter);
    }
};

TEST(DrawnTexture, KnowsItsSizeAtOnceAndDrawsOnceWhenFirstRead) {
    test::Game game;
    Counted c;
    auto t = c.texture();
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 1);
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(*c.draws, 0) << "nothing drawn before anything needs the pixels";

    const ImageData& img = t->image();
    EXPECT_EQ(*c.draws, 1);
    // Two pixels of four RGBA bytes. Index 0 is the first pixel's red, and index 6 is the second
    // pixel's blue (4 + 2).
    ASSERT_EQ(img.rgba.size(), 8u);
    EXPECT_EQ(img.rgba[0], 255);
    EXPECT_EQ(img.rgba[6], 255);
    t->image();
    // Neither a second read nor preparing may draw again while the pixels are held, so the count
    // stays at 1.
    t->prepare();  // no GL context: the pixels stay
    EXPECT_EQ(*c.draws, 1) << "kept while no GL context holds them";
    EXPECT_TRUE(t->hasPixels());
}

TEST(DrawnTexture, AMeanColourAloneLeavesNoPixelsBehind) {
    test::Game game;
    Counted c;
    auto t = c.texture();
    // One red and one blue pixel average to 0.5 in each of those channels.
    const Color mean = t->averageColor();
    EXPECT_NEAR(mean.r, 0.5f, 0.01f);
    EXPECT_NEAR(mean.b, 0.5f, 0.01f);
    EXPECT_FALSE(t->hasPixels()) << "drawn only for its mean, then let go";
    // Asked again after the pixels are gone, so an answer without another drawing must come from a
    // stored mean.
    t->averageColor();
    EXPECT_EQ(*c.draws, 1) << "the mean is kept";
}

TEST(DrawnTexture, ADrawingOfTheWrongSizeShowsWhiteAtThePromisedSize) {
    test::Game game;
    Counted c;
    auto t = c.texture(4, 4);
    // The mismatch can show only once the picture is drawn, so the log is checked after this read.
    const ImageData& img = t->image();
    EXPECT_TRUE(game.logged("texture: a picture drawn as 2x1 was promised as 4x4; using white"));
    ASSERT_EQ(img.width, 4);
    ASSERT_EQ(img.height, 4);
    // 4 x 4 pixels of 4 bytes make 64. Every byte is 255, so the white is opaque too.
    ASSERT_EQ(img.rgba.size(), 64u);
    for (std::uint8_t v : img.rgba) ASSERT_EQ(v, 255);
}

TEST(DrawnTexture, NewPixelsMakeItAPlainTexture) {
    test::Game game;
    Counted c;
    auto t = c.texture();
    // Replaces the promised size as well as the picture. The drawing function is no longer needed,
    // so even the read below leaves the count at 0.
    t->setImage(ImageData{1, 2, {0, 255, 0, 255, 0, 255, 0, 255}});
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->image().rgba[1], 255);
    EXPECT_EQ(*c.draws, 0);
}

TEST(DrawnTexture, AnEmptyPromiseIsWhite) {
    test::Game game;
    auto t = Texture::drawn(0, 3, [] { return ImageData{}; });
    // Reported on creation, before any read. The fallback is a single white pixel, hence width 1
    // and 4 bytes.
    EXPECT_TRUE(game.logged("texture: a drawn picture of 0x3 is not valid; using white"));
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->image().rgba.size(), 4u);
}

// In a window: drawn at the first frame that shows it, uploaded, and the CPU
// copy let go; a plain texture keeps its own. Read again, it is drawn again.
TEST_F(GlTest, ADrawnTextureShowsAndKeepsNoCpuCopyOnceUploaded) {
    auto& cam = addCamera({0, 0, 0}, {0, 0, 10});
    Counted c;
    auto drawn = c.texture();
    auto plain = Texture::fromImage({2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}, TextureFilter::Nearest);
    auto look = Material::textured(drawn);
    // Unlit, so the sampled colours come from the texture and not from scene lighting.
    look->unlit = true;
    // The plane is turned to stand upright before the camera. It spans x = -2 to 2, so each texel
    // covers one half.
    scene().create("picture", at({0, 0, 4})).add<MeshRenderer>(Mesh::plane(4, 4), look).gameObject().transform().setEulerAngles({-90, 0, 0});
    auto plainLook = Material::textured(plain);
    plainLook->unlit = true;
    // The plain texture has to be shown too, or keeping its pixels would prove nothing about
    // uploading.
    scene().create("plain", at({0, -3, 6})).add<MeshRenderer>(Mesh::plane(2, 2), plainLook).gameObject().transform().setEulerAngles({-90, 0, 0});
    EXPECT_EQ(*c.draws, 0);

    const ImageData img = render("drawn_texture");
    // Samples the middle of each half, away from the seam at x = 0.
    const auto [ax, ay] = pixelOf(cam, {-1, 0, 4});
    const auto [bx, by] = pixelOf(cam, {1, 0, 4});
    EXPECT_GT(pixel(img, ax, ay).r, 200) << pixel(img, ax, ay);
    EXPECT_GT(pixel(img, bx, by).b, 200) << pixel(img, bx, by);
    EXPECT_EQ(*c.draws, 1);
    EXPECT_TRUE(drawn->uploaded());
    EXPECT_FALSE(drawn->hasPixels()) << "the GL context holds the picture";
    EXPECT_TRUE(plain->hasPixels()) << "given pixels are kept";

    render("");
    EXPECT_EQ(*c.draws, 1) << "later frames use the uploaded copy";
    // The CPU copy is gone, so this read has to call the drawing function again; the uploaded
    // picture is not read back.
    EXPECT_EQ(drawn->image().rgba[0], 255);
    EXPECT_EQ(*c.draws, 2) << "read again: drawn again";
}

TEST_F(GlTest, PreparingADrawnTextureUploadsItAndLetsItsPixelsGo) {
    Counted c;
    auto t = c.texture();
    EXPECT_FALSE(t->uploaded());
    // With a GL context, preparing does the drawing, upload and release without any frame being
    // rendered. Without one, it leaves the pixels in place.
    t->prepare();
    EXPECT_EQ(*c.draws, 1);
    EXPECT_TRUE(t->uploaded());
    EXPECT_FALSE(t->hasPixels());
    t->prepare();
    EXPECT_EQ(*c.draws, 1) << "already uploaded";
}

}  // namespace
