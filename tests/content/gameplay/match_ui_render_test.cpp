// The match screen drawn offscreen (SDL_VIDEODRIVER=offscreen under CTest),
// one picture per state a player meets: the countdown, the HUD in play, the
// objective box, the GOAL and DEFENDED banners, each panel and the touch
// controls. The PNGs go to the test artifacts folder for looking at; a few
// pixels are checked where each piece must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/services.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/match/offscreen_marker.hpp"
#include "game/arena/dialog_script.hpp"
#include "match_screen_fixture.hpp"
#include "support/picture_check.hpp"

namespace {

using engine::GameObject;
using match_screen::MatchScreen;

using test::Rgb;
using test::share;

Rgb at(const engine::ImageData& img, int x, int y) {
    const std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

// These tests set each channel against a limit or against the others. The relative ones tolerate
// shading: {90, 110, 80} is greenish because 110 is above both 102 and 92, however dim the pixel
// is.
bool white(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
bool greenish(Rgb c) { return c.g > c.r + 12 && c.g > c.b + 12; }
bool blueish(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 10; }
bool reddish(Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }
// The low blue limit keeps gold apart from white(), which needs blue above 215.
bool golden(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 120; }
bool dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 80; }

class MatchScreenPicture : public MatchScreen {
protected:
    void SetUp() override {
        std::string why;
        // GTEST_SKIP in SetUp also keeps the test body from running, so a machine that can't open
        // the window reports a skip with the reason, not failed pixel checks.
        if (!test::openPictureWindow(renderer(), why)) GTEST_SKIP() << why;
    }
    engine::Renderer& renderer() { return game.app().subsystem<engine::Renderer>(); }

    // Lets what just opened pop up, then saves the picture.
    engine::ImageData shot(const std::string& name, float settle = 0.45f) {
        // Game time runs on here, by default 0.45 s in nine steps of 0.05 s, so a caller after a
        // short-lived state must pass a smaller settle.
        game.advance(settle, 1.0f / 20);
        engine::ImageData img = renderer().capture();
        engine::ImageFile::savePng(img, test::artifactPath("match_ui_" + name + ".png"));
        return img;
    }
    // A fresh match scene, its countdown over.
    void inPlay() {
        // Loading the scene refills the shared Screen, so a reference taken from gpm() or screen()
        // before this call must not be used after it.
        open();
        game.advance(4, 0.2f);
    }
};

TEST_F(MatchScreenPicture, CountdownAndTheHudInPlay) {
    open();
    const engine::ImageData three = shot("countdown", 0.1f);
    EXPECT_GT(share(three, 560, 200, 720, 480, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 200; }), 0.2f)
        << "the big 3 in the middle";

    game.advance(3.6f, 1.0f / 20);
    match::GamePlayManager& g = gpm();
    GameConstants::EnemyGoals = 2;
    GameConstants::PlayerGoals = 1;
    g.kickBallBtn->setActive(true);
    const engine::ImageData hud = shot("hud");
    EXPECT_GT(share(hud, 470, 24, 550, 70, blueish), 0.6f) << "our score's box";
    EXPECT_GT(share(hud, 730, 24, 810, 70, reddish), 0.6f) << "theirs";
    // The lettering is drawn after both boxes (one run of text): the digits show on them.
    EXPECT_GT(share(hud, 490, 26, 530, 68, white), 0.06f) << "our score's digit over its box";
    EXPECT_GT(share(hud, 750, 26, 790, 68, white), 0.06f) << "their score's digit over theirs";
    EXPECT_GT(share(hud, 30, 30, 210, 140, greenish), 0.5f) << "the minimap's pitch";
    EXPECT_GT(share(hud, 1060, 230, 1236, 400, [](Rgb c) { return c.r > 180 && c.g > 90 && c.b < 90; }), 0.2f)
        << "the kick button";
    EXPECT_GT(share(hud, 540, 610, 740, 680, white), 0.04f) << "the speed";
    EXPECT_GT(share(hud, 1160, 300, 1280, 460, golden), 0.02f) << "the ball's arrow at the right edge";
    EXPECT_EQ(share(hud, 0, 560, 300, 720, [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 0)
        << "no on-screen controls on a desktop";

    // A touch brings the on-screen controls; the wheel replaces the arrows on the control switch.
    vehicle::VehicleSettings::setControllerType(vehicle::ControllerType::Mobile);
    const engine::ImageData touch = shot("touch_controls", 0.1f);
    EXPECT_GT(share(touch, 60, 590, 140, 650, white), 0.1f) << "the left arrow";
    g.changeControls();
    g.changeControls();
    shot("touch_wheel", 0.1f);
}

TEST_F(MatchScreenPicture, ObjectiveBoxInChinese) {
    openWithBox();
    const engine::ImageData img = shot("objective_box");
    EXPECT_EQ(gpm().dialogScript->dialogText->text, "在球场中央进球 !!");
    // The string comparison above passes even if the font lacks the glyphs; white pixels in the
    // box show that something was drawn.
    EXPECT_GT(share(img, 440, 300, 840, 400, white), 0.03f) << "the objective's characters are drawn";
    EXPECT_GT(share(img, 600, 440, 680, 470, greenish), 0.3f) << "the START button";
}

TEST_F(MatchScreenPicture, GoalAndDefendedBanners) {
    inPlay();
    screen().own->scored().raise(false);
    const engine::ImageData goal = shot("goal");
    EXPECT_GT(share(goal, 460, 160, 820, 290, golden), 0.15f) << "GOAL! in gold";
    // The two banners are sampled in overlapping areas, so the kick-off is raised before the
    // second one is shown.
    screen().own->kickedOff().raise();
    gpm().DefendedText->setActive(true);
    const engine::ImageData defended = shot("defended");
    EXPECT_GT(share(defended, 420, 190, 860, 260, [](Rgb c) { return c.b > 200 && c.b > c.r + 30; }), 0.1f);
}

TEST_F(MatchScreenPicture, Panels) {
    // The function pointers accept only lambdas without captures, so the manager and the picture
    // come in as arguments. A titleY of 0 skips both the title and the dimming checks.
    struct Case {
        const char* name;
        void (*show)(match::GamePlayManager&);
        int titleY;  // the card's title band, from the top of the window
        void (*more)(const engine::ImageData&) = nullptr;
    };
    const Case cases[] = {
        {"pause", [](match::GamePlayManager& g) { g.pauseGame(); }, 165},
        {"complete", [](match::GamePlayManager& g) { g.LevelComplete(); }, 175,
         [](const engine::ImageData& img) {
             // "获得金币 : 400" in gold on its dark plate: the CJK font drew.
             EXPECT_GT(share(img, 560, 365, 790, 405, golden), 0.08f) << "the coins line";
             EXPECT_GT(share(img, 440, 355, 840, 415, dark), 0.5f);
         }},
        {"rate", [](match::GamePlayManager& g) {
             // The rating panel is photographed on top of the completed level, so that state is
             // entered first.
             g.LevelComplete();
             g.rateUsPanel->setActive(true);
         }, 215},
        {"fail", [](match::GamePlayManager& g) { g.GameOver(); }, 205},
        {"confirm", [](match::GamePlayManager& g) {
             g.GameOver();
             g.toggleConfirmPanel(true);
         }, 225},
        {"halftime", [](match::GamePlayManager& g) { g.halfTimePanel->setActive(true); }, 225},
        {"tutorial", [](match::GamePlayManager& g) { g.tutorial1->setActive(true); }, 0},
        {"loading", [](match::GamePlayManager& g) { g.loadingPanel->setActive(true); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly loaded match, so no panel from the case before is left on
        // screen. gpm() is called after it to get the new manager.
        inPlay();
        c.show(gpm());
        const engine::ImageData img = shot(c.name);
        if (c.titleY > 0) {
            EXPECT_GT(share(img, 420, c.titleY, 860, c.titleY + 40, [](Rgb p) { return p.r > 200; }), 0.08f)
                << "the title";
            EXPECT_GT(share(img, 0, 0, 200, 720, [](Rgb p) { return p.r < 140 && p.g < 140 && p.b < 140; }), 0.9f)
                << "the game dimmed behind";
        }
        if (c.more) c.more(img);
    }
}

}  // namespace
