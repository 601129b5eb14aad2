// The showroom's stage drawn offscreen: through a texture redrawn at its own
// rate where that looks like the window's own render, straight into the
// window where it would not (anti-aliasing), with the same car on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "content/menus/stage_picture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/renderer.hpp"
#include "selection_fixture.hpp"
#include "support/picture_check.hpp"

namespace selection_test {
namespace {

bool reddish(test::Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }

class StagePictureTest : public SelectionTest {
protected:
    void SetUp() override {
        std::string why;
        if (!test::openPictureWindow(renderer(), why)) GTEST_SKIP() << why;
    }
    void TearDown() override { engine::QualitySettings::setQualityLevel(2); }
    engine::Renderer& renderer() { return game.app().subsystem<engine::Renderer>(); }
    std::uint64_t rendersIn(int frames, engine::Camera& cam) {
        const std::uint64_t before = cam.targetTexture->renderCount();
        for (int i = 0; i < frames; ++i) game.frame(1.0f / 60);
        return cam.targetTexture->renderCount() - before;
    }
};

TEST_F(StagePictureTest, TheShopsStageIsATextureRedrawnAtItsOwnRateAndLooksAsItDidInTheWindow) {
    open("CharacterSelection");
    game.advance(0.2f);
    auto* stage = engine::findObjectOfType<content::menus::StagePicture>();
    ASSERT_NE(stage, nullptr);
    engine::Camera& cam = *object("Main Camera").get<engine::Camera>();
    ASSERT_TRUE(stage->throughTexture());
    ASSERT_TRUE(cam.targetTexture);
    // The stage ends under the car panel's left edge: 1280 - 452 - 18 + 6 pixels.
    EXPECT_NEAR(cam.targetTexture->width(), 816, 2);
    EXPECT_EQ(cam.targetTexture->height(), 720);
    EXPECT_NEAR(double(rendersIn(60, cam)), 20.0, 2.0) << "20 renders a second while nobody drags";
    engine::Input::testing::setMouse({400, 400});
    engine::Input::testing::mouseDown(0);
    EXPECT_EQ(rendersIn(6, cam), 6u) << "every frame while held";
    engine::Input::testing::mouseUp(0);
    game.frame();
    const engine::ImageData viaTexture = renderer().capture();
    engine::ImageFile::savePng(viaTexture, test::artifactPath("stage_through_texture.png"));

    engine::QualitySettings::setQualityLevel(3);  // anti-aliased: a texture would lose it
    game.frame();
    EXPECT_FALSE(stage->throughTexture());
    EXPECT_FALSE(cam.targetTexture);
    EXPECT_NEAR(cam.viewport.width, 816.0f / 1280.0f, 0.003f);
    const engine::ImageData direct = renderer().capture();
    engine::ImageFile::savePng(direct, test::artifactPath("stage_in_window.png"));
    const float a = test::share(viaTexture, 200, 250, 620, 500, reddish);
    const float b = test::share(direct, 200, 250, 620, 500, reddish);
    EXPECT_GT(a, 0.15f) << "the red starter car through the texture";
    EXPECT_NEAR(a, b, 0.03f) << "the same car either way";
}

}  // namespace
}  // namespace selection_test
