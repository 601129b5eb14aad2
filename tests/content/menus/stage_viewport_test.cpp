// The showroom's stage drawn offscreen: in the part of the window left of
// the car panel, redrawn 15 times a second while nobody touches it and every
// frame while the mouse is down; the frames in between repeat the picture.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "selection_fixture.hpp"
#include "support/picture_check.hpp"

namespace selection_test {
namespace {

bool reddish(test::Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }

class StageViewportTest : public SelectionTest {
protected:
    void SetUp() override {
        std::string why;
        if (!test::openPictureWindow(renderer(), why)) GTEST_SKIP() << why;
    }
    engine::Renderer& renderer() { return game.app().subsystem<engine::Renderer>(); }
    // Frames drawn out of `frames` of 1/60 s.
    int drawnIn(int frames) {
        const std::uint64_t before = renderer().framesSkipped();
        for (int i = 0; i < frames; ++i) game.frame(1.0f / 60);
        return frames - int(renderer().framesSkipped() - before);
    }
};

TEST_F(StageViewportTest, TheShopsStageIsRedrawnAtItsOwnRateBesideThePanel) {
    open("CharacterSelection");
    game.advance(0.3f);
    engine::Camera& cam = *object("Main Camera").get<engine::Camera>();
    EXPECT_TRUE(cam.redrawnOnRequest);
    // The stage ends under the car panel's left edge: 1280 - 452 - 18 + 6 pixels.
    EXPECT_NEAR(cam.viewport.width, 816.0f / 1280.0f, 0.002f);
    // 15 a second; a forced refresh now and then may add one or two.
    const int idle = drawnIn(60);
    EXPECT_GE(idle, 14);
    EXPECT_LE(idle, 19);
    engine::Input::testing::setMouse({400, 400});
    engine::Input::testing::mouseDown(0);
    EXPECT_EQ(drawnIn(6), 6) << "every frame while held";
    engine::Input::testing::mouseUp(0);
    game.frame();
    const engine::ImageData shot = renderer().capture();
    engine::ImageFile::savePng(shot, test::artifactPath("menus_shop_stage.png"));
    EXPECT_GT(test::share(shot, 200, 250, 620, 500, reddish), 0.15f) << "the red starter car on the podium";
}

}  // namespace
}  // namespace selection_test
