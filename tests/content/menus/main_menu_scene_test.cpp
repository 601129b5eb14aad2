/*
 * Drives the real main menu scene and checks its start-up, its coin display, its back key and its
 * buttons. The tests open the scene, act on it by taps, the back key or game time, and read the
 * outcome from the stored preferences, the object tree, the ad overlays or the opened links. A
 * fresh store brings the privacy panel up first, so tests that need the buttons behind it answer
 * or close it before tapping. What a test wants the scene to find at start-up is set before
 * open(), because open() also runs the first frame.
 */
#include "game/menus/main_menu.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/application.hpp"
#include "engine/core/services.hpp"
#include "engine/core/time.hpp"
#include "menu_fixture.hpp"

namespace menu_test {
namespace {

class MainMenuTest : public MenuTest {
protected:
    // Reads the text on screen rather than the stored number, so the thousands separators are
    // checked too.
    std::string coins() { return object("Coins", "Amount").get<engine::Text>()->text; }
};

TEST_F(MainMenuTest, FirstStartWritesTheDefaultsAndShowsThem) {
    open("MainMenu");
    EXPECT_EQ(stored(GC::unlockedLevels), 1);
    EXPECT_EQ(stored(GC::unlockedLevels1), 1);
    EXPECT_EQ(stored(GC::currency), 500);
    EXPECT_FALSE(engine::PlayerPrefs::hasKey(GC::unlockedLevels2));
    EXPECT_EQ(coins(), "500");
    EXPECT_TRUE(shown("PrivacyPanel"));
    EXPECT_FALSE(shown("ExitPanel"));
    EXPECT_FALSE(shown("Loading"));

    // Written by the store's own saving: there on the next launch.
    relaunch();
    // The relaunched game reads the same data folder. Had the amount not been saved on quitting,
    // stored() would return its fallback of -1.
    EXPECT_EQ(stored(GC::currency), 500);
}

TEST_F(MainMenuTest, LaterStartsKeepWhatIsStoredAndTheDisplayFollowsTheStore) {
    struct Case {
        int currency;
        const char* shown;
    };
    // A stored 0 must stay 0 and not be taken for an absent key, which would turn it into the
    // default 500. The negative amount and INT_MAX check the sign and the grouping of the longest
    // value.
    const Case cases[] = {{0, "0"}, {4000, "4,000"}, {1234567, "1,234,567"}, {-250, "-250"}, {INT_MAX, "2,147,483,647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        engine::PlayerPrefs::setInt(GC::currency, c.currency);
        engine::PlayerPrefs::setInt(GC::unlockedLevels, 7);
        open("MainMenu");
        EXPECT_EQ(stored(GC::currency), c.currency);
        EXPECT_EQ(stored(GC::unlockedLevels), 7);
        EXPECT_EQ(stored(GC::unlockedLevels1), 1) << "only the absent key gets its default";
        EXPECT_EQ(coins(), c.shown);
    }
    // The display reads the store every frame.
    engine::PlayerPrefs::setInt(GC::currency, 60000);
    // The scene is not opened again, so the new text can come only from the running menu.
    game().frame();
    EXPECT_EQ(coins(), "60,000");
}

TEST_F(MainMenuTest, StartUpUndoesWhatAMatchLeftPaused) {
    // Both settings outlive a scene change, so they are put in the paused state first and the menu
    // has to reset them itself.
    engine::Time::setTimeScale(0);
    engine::AudioListener::setPause(true);
    open("MainMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
}

TEST_F(MainMenuTest, BackKeyAsksOnlyOnceThePrivacyPanelIsAnswered) {
    open("MainMenu");
    pressBack();
    EXPECT_FALSE(shown("ExitPanel")) << "ignored while the privacy panel is up";
    EXPECT_FALSE(interstitialUp());

    // Besides accepting, this closes the daily reward panel if it came up, leaving the menu in
    // reach.
    acceptConsent();
    pressBack();
    EXPECT_TRUE(shown("ExitPanel"));
    EXPECT_TRUE(interstitialUp()) << "the exit interstitial";
    ASSERT_TRUE(sdk::ads::testing::closeInterstitial());
    game().advance(0.6f);

    // NO closes the panel and the menu goes on; the back key asks again.
    tap(object("ExitPanel", "Card/No"));
    EXPECT_FALSE(shown("ExitPanel"));
    EXPECT_FALSE(game().app().quitRequested());
    pressBack();
    EXPECT_TRUE(shown("ExitPanel"));
    // The first interstitial was closed above, so this one belongs to the second press: the advert
    // is not limited to once per visit.
    EXPECT_TRUE(interstitialUp());
    ASSERT_TRUE(sdk::ads::testing::closeInterstitial());
    game().frame();

    tap(object("ExitPanel", "Card/Yes"));
    EXPECT_TRUE(game().app().quitRequested());
}

TEST_F(MainMenuTest, QuitButtonOpensTheExitPanelWithoutAnAdvert) {
    open("MainMenu");
    acceptConsent();
    tap("Quit");
    EXPECT_TRUE(shown("ExitPanel"));
    EXPECT_FALSE(interstitialUp());
}

TEST_F(MainMenuTest, PlayIsTheAdvertCoveredChangeWithTheInterstitialHalfWay) {
    open("MainMenu");
    acceptConsent();
    tap("Play");
    EXPECT_TRUE(shown("Loading"));
    EXPECT_TRUE(rectangleUp());
    // The waits add up to 1.4, 1.6, 2.9 and 3.1 s, so they close in on the interstitial at 1.5 s
    // and the scene change at 3 s from both sides.
    game().advance(1.4f);
    EXPECT_FALSE(interstitialUp());
    game().advance(0.2f);
    EXPECT_TRUE(interstitialUp()) << "requested 1.5 s after the tap";
    EXPECT_TRUE(rectangleUp()) << "the rectangle stays up all the way";
    // Nobody closes the interstitial: the change still happens on time.
    game().advance(1.3f);
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_TRUE(rectangleUp());
    game().advance(0.2f);
    EXPECT_EQ(sceneName(), "ModeSelection");
    EXPECT_FALSE(rectangleUp());
}

TEST_F(MainMenuTest, PlayGoesOnWhenThePanelWasClosedWithoutAnAnswer) {
    open("MainMenu");
    tap(object("PrivacyPanel", "Card/Close"));
    closeDailyReward();
    tap("Play");
    // One wait passes both the moment for the interstitial and the change at 3 s, so a step that
    // waited for an advert would leave the menu in place.
    game().advance(3.1f);
    EXPECT_EQ(sceneName(), "ModeSelection") << "no advert SDK runs, the change happens on time";
    EXPECT_FALSE(GC::firstTimeCheck);
}

TEST_F(MainMenuTest, StoreButtonsOpenTheStoreLinks) {
    open("MainMenu");
    acceptConsent();
    tap("RateUs");
    tap("MoreApps");
    const auto& opened = engine::Application::openedURLs();
    // The exact count also shows that answering the privacy panel opened no link; the order is
    // that of the taps.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], GC::rateUsLink);
    EXPECT_EQ(opened[1], GC::moreAppsLink);
    EXPECT_EQ(sceneName(), "MainMenu");
}

}  // namespace
}  // namespace menu_test
