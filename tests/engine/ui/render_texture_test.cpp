// Cameras that render into a texture for the UI (arena previews on cards).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/render_texture.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/render/render_fixture.hpp"

using render_test::Rgb;
using render_test::pixel;

namespace {

// A preview stage far off to the side: a green box in front of a camera that
// clears to red and renders into a 64 x 32 texture, shown by a RawImage on the
// left half of the window. The main camera sees none of it and clears to black.
class RenderToTexture : public render_test::GlTest {
protected:
    void build() {
        addCamera({0, 0, -10}, {0, 0, 0});
        box = &addBox("preview box", {100, 0, 0}, {2, 2, 2}, engine::Color(0, 1, 0, 1));
        auto& obj = scene().create("Preview camera", render_test::at({100, 0, -5}));
        obj.transform().lookAt({100, 0, 0});
        preview = &obj.add<engine::Camera>();
        preview->clearFlags = engine::CameraClear::SolidColor;
        preview->backgroundColor = engine::Color(1, 0, 0, 1);
        preview->targetTexture = target;
        auto& canvas = engine::ui::createCanvas(scene(), "Canvas");
        auto& card = engine::ui::createRect(canvas, "card", {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}});
        card.add<engine::RawImage>().texture = target->texture();
    }
    Rgb texel(int x, int y) const { return pixel(target->texture()->image(), x, y); }

    std::shared_ptr<engine::RenderTexture> target = std::make_shared<engine::RenderTexture>(64, 32);
    engine::Camera* preview = nullptr;
    engine::GameObject* box = nullptr;
};

bool near(const Rgb& c, int r, int g, int b) { return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40; }

TEST_F(RenderToTexture, RendersOnceWhenAskedAndTheUiShowsIt) {
    build();
    preview->requestRender();
    const engine::ImageData shot = render("render_to_texture");
    ASSERT_EQ(target->renderCount(), 1u);
    EXPECT_TRUE(near(texel(32, 16), 0, 255, 0)) << texel(32, 16);  // the box
    EXPECT_TRUE(near(texel(1, 1), 255, 0, 0)) << texel(1, 1);      // the camera's background
    // The card on the left half shows the render; the preview camera never
    // drew into the window, whose right half is the main camera's black.
    EXPECT_TRUE(near(pixel(shot, kWidth / 4, kHeight / 2), 0, 255, 0)) << pixel(shot, kWidth / 4, kHeight / 2);
    EXPECT_TRUE(near(pixel(shot, 3, 3), 255, 0, 0)) << pixel(shot, 3, 3);
    EXPECT_TRUE(near(pixel(shot, kWidth * 3 / 4, kHeight / 2), 0, 0, 0)) << pixel(shot, kWidth * 3 / 4, kHeight / 2);

    // Not again by itself, even as the stage changes...
    box->transform().setPosition({100, 50, 0});
    game.advance(0.1f);
    EXPECT_EQ(target->renderCount(), 1u);
    EXPECT_TRUE(near(texel(32, 16), 0, 255, 0));
    // ...only when asked.
    preview->requestRender();
    game.frame();
    EXPECT_EQ(target->renderCount(), 2u);
    EXPECT_TRUE(near(texel(32, 16), 255, 0, 0)) << texel(32, 16);
}

TEST(RenderToTextureHeadless, KeepsThePlaceholderColour) {
    test::Game game;
    auto target = std::make_shared<engine::RenderTexture>(16, 8, engine::Color(0, 0, 1, 1));
    auto& obj = game.scene().create("Preview camera");
    auto& cam = obj.add<engine::Camera>();
    cam.targetTexture = target;
    cam.requestRender();
    game.frame();
    EXPECT_EQ(target->renderCount(), 0u);
    // Nothing has shown the placeholder yet, so its pixels are not made.
    EXPECT_FALSE(target->texture()->hasPixels());
    const Rgb c = pixel(target->texture()->image(), 8, 4);
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(target->texture()->width(), 16);
    // Absurd sizes are clamped, not allocated.
    EXPECT_EQ(engine::RenderTexture(100000, -5).width(), 4096);
    EXPECT_EQ(engine::RenderTexture(100000, -5).height(), 1);
}

}  // namespace
