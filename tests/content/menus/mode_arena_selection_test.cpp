/*
 * Follows the player from the mode selection through the arena selection to the level selection,
 * and back again. A tap on a card stores the choice in the process-wide game state at once, then
 * starts a change of scene that takes 3 s under the loading overlay; the back and home buttons
 * change scene without it. The tests step game time to just before and just after the expected
 * moments, and use the fixture's list of built scenes where the arrival matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/arenas/arenas.hpp"
#include "game/menus/arena_selection.hpp"
#include "game/menus/mode_selection.hpp"
#include "menu_fixture.hpp"

namespace menu_test {
namespace {

class ModeArenaTest : public MenuTest {
protected:
    // The ad SDKs are started directly, with consent, because these tests do not pass through the
    // main menu's privacy panel. The mode selection must be open first, as it creates the ad
    // manager.
    ModeArenaTest() {
        open("ModeSelection");  // brings the ad manager
        KorviAdHandler::initializeSDK(true);
        game().advance(1.2f);  // the rectangle is loaded
    }
    // Searches the scenes built so far, not the current one, so earlier visits count as well
    // unless the list is cleared.
    bool reached(const std::string& scene) { return std::find(loaded.begin(), loaded.end(), scene) != loaded.end(); }
};

TEST_F(ModeArenaTest, ModeTwoThenArenaFourReachTheLevelSelection) {
    open("ModeSelection");
    tap("Quick");
    EXPECT_EQ(GC::activeMode, 2) << "stored before the change begins";
    EXPECT_TRUE(shown("Loading"));
    EXPECT_TRUE(rectangleUp());
    game().advance(1.6f);
    EXPECT_FALSE(interstitialUp()) << "the mode selection has none";
    // The waits now total 2.9 s, still short of the change; the next 0.2 s crosses the 3 s mark.
    game().advance(1.3f);
    EXPECT_EQ(sceneName(), "ModeSelection");
    game().advance(0.2f);
    ASSERT_EQ(sceneName(), "ArenaSelection");
    EXPECT_FALSE(rectangleUp());

    // The scene has a card per arena; the controller takes any number unchecked.
    EXPECT_NE(game().scene().find("Arena " + std::to_string(content::arenas::envCount())), nullptr);
    // Called directly on the controller, so no card is needed for the number.
    script<ArenaSelection>("ArenaSelection").selectArenaTrack(4);
    EXPECT_EQ(GC::activeEnv, 4);
    game().advance(1.4f);
    EXPECT_FALSE(interstitialUp());
    game().advance(0.2f);
    EXPECT_TRUE(interstitialUp()) << "1.5 s after the tap";
    EXPECT_TRUE(rectangleUp());
    game().advance(1.5f);
    EXPECT_TRUE(reached("LevelSelection"));
    EXPECT_EQ(GC::activeMode, 2);
    EXPECT_EQ(GC::activeEnv, 4);
}

TEST_F(ModeArenaTest, ArenaCardsStoreTheirNumber) {
    for (int arena = 1; arena <= content::arenas::envCount(); ++arena) {
        SCOPED_TRACE(arena);
        open("ArenaSelection");
        // Without this, the level selection reached in an earlier round would satisfy the check
        // below.
        loaded.clear();
        tap("Arena " + std::to_string(arena));
        EXPECT_EQ(GC::activeEnv, arena);
        game().advance(3.1f);
        EXPECT_TRUE(reached("LevelSelection"));
        // Takes down the interstitial this change brought up, so it does not carry over into the
        // next arena.
        sdk::ads::testing::closeInterstitial();
    }
}

TEST_F(ModeArenaTest, BackButtonsLoadAtOnceWithoutOverlayOrAdverts) {
    struct Case {
        const char* scene;
        const char* button;
        const char* target;
    };
    const Case cases[] = {{"ModeSelection", "Back", "MainMenu"},
                          {"ArenaSelection", "Back", "ModeSelection"},
                          {"ArenaSelection", "Home", "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        open(c.scene);
        // Taken after the scene has started, so the comparison below covers just the effect of the
        // button.
        const int mode = GC::activeMode;
        tap(c.button);
        EXPECT_FALSE(rectangleUp());
        EXPECT_FALSE(interstitialUp());
        game().frame();
        EXPECT_EQ(sceneName(), c.target);
        EXPECT_EQ(GC::activeMode, mode);
    }
    // The device's back key is the back arrow.
    open("ArenaSelection");
    pressBack();
    game().frame();
    EXPECT_EQ(sceneName(), "ModeSelection");
    pressBack();
    game().frame();
    EXPECT_EQ(sceneName(), "MainMenu");
}

}  // namespace
}  // namespace menu_test
