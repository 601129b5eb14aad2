// The main menu with its panels and the mode and arena selections drawn
// offscreen (SDL_VIDEODRIVER=offscreen under CTest): one picture per state a
// player meets, saved to the test artifacts folder for looking at, and a few
// pixels checked where each piece must show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/services.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "menu_fixture.hpp"
#include "support/picture_check.hpp"

namespace menu_test {
namespace {

using test::Rgb;
using test::share;

// Needs strong red and green with little blue: (230, 180, 60) passes, while white fails on its
// blue of 255.
bool golden(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; }
// Compares the channels with each other, so shade matters little: (60, 120, 70) passes because 120
// is above both 90 and 90, and any grey fails.
bool greenish(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 20; }
// Goes by the sum of the channels: (50, 50, 50) gives 150 and passes, (60, 60, 60) gives 180 and
// does not.
bool dark(Rgb c) { return c.r + c.g + c.b < 160; }

class MenuPicture : public MenuTest {
protected:
    // Runs after the fixture has built the game but before a test opens a scene, so the scenes are
    // drawn into this window from their first frame. A skip here keeps the test body from running.
    void SetUp() override {
        std::string why;
        if (!test::openPictureWindow(renderer(), why)) GTEST_SKIP() << why;
    }
    engine::Renderer& renderer() { return game().app().subsystem<engine::Renderer>(); }

    // Lets the scene settle in steps of 1/20 s, about six for the default 0.3 s, then captures it.
    // The file is written before the caller checks a pixel, so a failed check still leaves its
    // picture behind.
    engine::ImageData shot(const std::string& name, float settle = 0.3f) {
        game().advance(settle, 1.0f / 20);
        engine::ImageData img = renderer().capture();
        engine::ImageFile::savePng(img, test::artifactPath("menus_" + name + ".png"));
        return img;
    }
};

TEST_F(MenuPicture, MainMenuAndItsPanels) {
    open("MainMenu");
    auto consent = shot("main_menu_consent");
    // The four numbers are the left, top, right and bottom of a box in the 1280 by 720 picture.
    // This one holds 260 x 70 = 18,200 pixels, of which more than 14,560 must be greenish.
    EXPECT_GT(share(consent, 670, 495, 930, 565, greenish), 0.8f) << "ACCEPT";

    acceptConsent();
    auto menu = shot("main_menu");
    EXPECT_GT(share(menu, 450, 350, 830, 450, greenish), 0.6f) << "PLAY";
    EXPECT_GT(share(menu, 1000, 30, 1050, 70, golden), 0.5f) << "the coin";
    EXPECT_GT(share(menu, 250, 60, 1030, 140, golden), 0.3f) << "the logo";

    tap("SettingsButton");
    auto settings = shot("main_menu_settings");
    EXPECT_GT(share(settings, 240, 140, 1040, 160, dark), 0.8f) << "the settings card";
    tap(object("Settings", "Card/Done"));

    tap("Quit");
    shot("main_menu_exit");
    tap(object("ExitPanel", "Card/No"));

    tap("Play");
    // Half a second is well inside the 3 s change, so the menu is still there behind the overlay.
    auto loading = shot("main_menu_loading", 0.5f);
    // The ring is thin, so 2% of the 160 by 160 box, about 512 pixels, is enough to prove it is
    // drawn.
    EXPECT_GT(share(loading, 560, 240, 720, 400, golden), 0.02f) << "the ring";
    EXPECT_GT(share(loading, 1000, 480, 1280, 720, dark), 0.8f) << "the dimmed menu";
}

TEST_F(MenuPicture, ModeAndArenaCards) {
    open("ModeSelection");
    auto modes = shot("mode_selection");
    EXPECT_GT(share(modes, 80, 560, 400, 620, greenish), 0.5f) << "the penalty card's caption band";
    EXPECT_GT(share(modes, 0, 0, 1280, 100, dark), 0.5f) << "the title bar";
    open("ArenaSelection");
    auto arenas = shot("arena_selection");
    EXPECT_GT(share(arenas, 80, 440, 400, 520, greenish), 0.8f) << "the first arena's pitch";
}

}  // namespace
}  // namespace menu_test
