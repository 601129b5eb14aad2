// The level selection, the shop, the environment selection and the side
// scene drawn offscreen (SDL_VIDEODRIVER=offscreen under CTest), one picture
// per state a player meets; the PNGs go to the test artifacts folder for
// looking at, and a few pixels are checked where each piece must show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/services.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "selection_fixture.hpp"
#include "support/picture_check.hpp"

namespace selection_test {
namespace {

using test::Rgb;
using test::share;

// Channels run from 0 to 255. Gold needs strong red and green with weak blue: 230, 170, 60 passes,
// while white fails on its blue.
bool golden(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; }
// This and the next two judge one channel's lead over the others, not its brightness: 100, 30, 30
// is reddish although dark, and a grey passes none of them.
bool reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool blueish(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 10; }
bool greenish(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 20; }

class SelectionPicture : public SelectionTest {
protected:
    // Skipping here keeps the test body from running, so a machine that cannot open the window
    // reports why instead of failing.
    void SetUp() override {
        std::string why;
        if (!test::openPictureWindow(renderer(), why)) GTEST_SKIP() << why;
    }
    engine::Renderer& renderer() { return game.app().subsystem<engine::Renderer>(); }

    // Runs the menu for settle seconds in steps of 1/20 s, six frames by default, so what the last
    // tap began has time to show. The PNG is written before the caller checks any pixel, so a
    // failing check still leaves its picture.
    engine::ImageData shot(const std::string& name, float settle = 0.3f) {
        game.advance(settle, 1.0f / 20);
        engine::ImageData img = renderer().capture();
        engine::ImageFile::savePng(img, test::artifactPath("menus_" + name + ".png"));
        return img;
    }
};

TEST_F(SelectionPicture, LevelSelectionWithItsNoticeAndOverlay) {
    GC::activeMode = 2;
    // Four open levels make tile 5 the first locked one, and level 9, tapped below, is locked as
    // well.
    store(GC::unlockedLevels1, 4);
    store(GC::currency, 12500);
    open("LevelSelection");
    const engine::ImageData grid = shot("level_selection");
    EXPECT_GT(share(grid, 180, 230, 330, 370, blueish), 0.5f) << "level 1 open, in quick mode's blue";
    EXPECT_GT(share(grid, 960, 250, 1100, 360, golden), 0.04f) << "level 5's padlock";
    EXPECT_LT(share(grid, 960, 250, 1100, 360, blueish), 0.1f) << "the marker covers the locked tile";
    EXPECT_EQ(text("Amount"), "12,500");

    tap("Level 9");
    const engine::ImageData notice = shot("level_locked_notice");
    EXPECT_GT(share(notice, 540, 440, 740, 500, blueish), 0.5f) << "the notice's close button";
    close("LockedPanel");
    tap("Level 2");
    shot("level_loading");
}

TEST_F(SelectionPicture, TheShopOnItsTurntable) {
    // The balance lies between two prices: it is too little for the third vehicle, then Prev goes
    // back to the second, which it does buy.
    store(GC::currency, 4000);
    open("CharacterSelection");
    const engine::ImageData first = shot("shop_vehicle1", 0.5f);
    EXPECT_GT(share(first, 200, 250, 620, 500, reddish), 0.15f) << "the red starter car on the podium";
    EXPECT_GT(share(first, 850, 590, 1220, 670, greenish), 0.5f) << "SELECT";

    tap("Next");
    const engine::ImageData locked = shot("shop_vehicle2_locked");
    EXPECT_GT(share(locked, 300, 130, 520, 190, reddish), 0.4f) << "the LOCKED badge";
    // Looser on green than golden, which wants more than 140: an orange of 230, 120, 40 passes
    // here but not there.
    EXPECT_GT(share(locked, 850, 590, 1220, 670, [](Rgb c) { return c.r > 200 && c.g > 100 && c.b < 90; }), 0.4f)
        << "BUY in orange";

    tap("Next");
    tap("Buy");
    shot("shop_not_enough");
    close("NotEnoughPanel");
    tap("Prev");
    tap("Buy");
    const engine::ImageData bought = shot("shop_unlocked");
    EXPECT_GT(share(bought, 440, 200, 840, 260, greenish), 0.05f) << "CAR UNLOCKED in green";
}

TEST_F(SelectionPicture, WeatherAndTheSideScene) {
    GC::activeCharacter = 3;
    open("WeatherSelection");
    const engine::ImageData weather = shot("weather_selection");
    EXPECT_GT(share(weather, 930, 600, 1240, 680, greenish), 0.5f) << "PLAY";

    // Car 2 replaces 3 because the side scene keeps the look it was built with for 3, and the name
    // checked below would differ.
    GC::activeCharacter = 2;
    open("VehicleSelection");
    const engine::ImageData side = shot("side_scene", 0.5f);
    EXPECT_EQ(text("CarName"), "HunchBack Coupe");
    EXPECT_GT(share(side, 460, 640, 820, 690, golden), 0.05f) << "the car's name";
}

}  // namespace
}  // namespace selection_test
