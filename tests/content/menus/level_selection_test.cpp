#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "game/menus/character_selection.hpp"
#include "game/menus/level_selection.hpp"
#include "selection_fixture.hpp"

namespace selection_test {
namespace {

class LevelSelectionTest : public SelectionTest {
protected:
    LevelSelection& controller() { return *engine::findObjectOfType<LevelSelection>(); }
    int hiddenMarkers() {
        int n = 0;
        for (int level = 1; level <= 10; ++level) n += shown("Lock " + std::to_string(level)) ? 0 : 1;
        return n;
    }
    // True when the markers hidden are exactly those of levels 1..count.
    bool markersOpenUpTo(int count) {
        for (int level = 1; level <= 10; ++level)
            if (shown("Lock " + std::to_string(level)) != (level > count)) return false;
        return true;
    }
};

const std::string& keyOf(int mode) {
    return mode == 1 ? GC::unlockedLevels : mode == 2 ? GC::unlockedLevels1 : GC::unlockedLevels2;
}

// Each mode reads its own key; absent reads as 1; 10 or more opens all;
// a damaged value below 1 still leaves level 1 open and nothing more.
TEST_F(LevelSelectionTest, LockMarkersFollowTheModesStoredProgress) {
    struct Case {
        std::optional<int> stored;
        int open;
    };
    const Case cases[] = {{std::nullopt, 1}, {1, 1}, {3, 3}, {10, 10}, {500, 10}, {10000, 10}, {0, 1}, {-7, 1},
                          {INT_MIN, 1}};
    for (int mode = 1; mode <= 3; ++mode)
        for (const Case& c : cases) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", stored " + (c.stored ? std::to_string(*c.stored) : "absent"));
            engine::PlayerPrefs::deleteAll();
            // The other modes' keys hold something else, so a wrong key shows.
            for (int other = 1; other <= 3; ++other)
                if (other != mode) store(keyOf(other), 6);
            if (c.stored) store(keyOf(mode), *c.stored);
            GC::activeMode = mode;
            open("LevelSelection");
            EXPECT_TRUE(markersOpenUpTo(c.open)) << hiddenMarkers() << " hidden";
            // The level buttons' test agrees with the markers.
            bool (LevelSelection::*isOpen)(int) = mode == 1   ? &LevelSelection::checkIfLocked
                                                  : mode == 2 ? &LevelSelection::checkIfLocked1
                                                              : &LevelSelection::checkIfLocked2;
            EXPECT_TRUE((controller().*isOpen)(c.open));
            if (c.open < 10) {
                EXPECT_FALSE((controller().*isOpen)(c.open + 1));
            }
        }
}

TEST_F(LevelSelectionTest, AModeOutsideOneToThreeKeepsEveryMarkerAndLevelButtonsOnlyClick) {
    store(GC::unlockedLevels, 10);
    for (int mode : {0, 4, -1}) {
        SCOPED_TRACE(mode);
        GC::activeMode = mode;
        GC::activeLevel = 7;
        open("LevelSelection");
        startAdverts();
        EXPECT_EQ(hiddenMarkers(), 0);
        tap("Level 1");
        game.advance(3.5f);
        EXPECT_EQ(sceneName(), "LevelSelection");
        EXPECT_EQ(GC::activeLevel, 7);
        EXPECT_FALSE(shown("LockedPanel"));
        EXPECT_FALSE(shown("Loading"));
        EXPECT_FALSE(rectangleUp());
    }
    EXPECT_EQ(text("ModeName"), "NO MODE CHOSEN");
}

TEST_F(LevelSelectionTest, ALockedLevelShowsTheNoticeAndNothingElseUntilClosed) {
    GC::activeMode = 2;
    GC::activeLevel = 1;
    store(GC::unlockedLevels1, 3);
    open("LevelSelection");
    startAdverts();
    EXPECT_EQ(text("ModeName"), "QUICK MODE");
    tap("Level 4");
    EXPECT_TRUE(shown("LockedPanel"));
    EXPECT_FALSE(shown("Loading"));
    EXPECT_FALSE(rectangleUp());
    EXPECT_EQ(GC::activeLevel, 1);
    game.advance(3.5f);
    EXPECT_EQ(sceneName(), "LevelSelection");

    close("LockedPanel");
    EXPECT_FALSE(shown("LockedPanel"));
    tap("Level 3");
    EXPECT_EQ(GC::activeLevel, 3);
    EXPECT_TRUE(shown("Loading"));
}

// The level is stored at the tap; the shop loads 3 s of game time later with
// the rectangle up all along and no interstitial (even from a paused match).
TEST_F(LevelSelectionTest, AnOpenLevelIsStoredAtOnceAndTheShopLoadsThreeSecondsLater) {
    GC::activeMode = 3;  // "unlockedLevels2" absent reads as 1 ...
    open("LevelSelection");
    startAdverts();
    tap("Level 2");
    EXPECT_TRUE(shown("LockedPanel"));
    close("LockedPanel");

    store(GC::unlockedLevels2, 2);  // ... until a win stores 2; the markers were set on arrival
    engine::Time::setTimeScale(0);
    open("LevelSelection");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(markersOpenUpTo(2));
    tap("Level 2");
    EXPECT_EQ(GC::activeLevel, 2);
    EXPECT_TRUE(shown("Loading"));
    EXPECT_TRUE(rectangleUp());
    game.advance(1.6f);
    EXPECT_FALSE(interstitialUp()) << "no interstitial on the way to the shop";
    game.advance(1.2f);
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_TRUE(rectangleUp());
    game.advance(0.3f);
    EXPECT_EQ(sceneName(), "CharacterSelection");
    EXPECT_FALSE(rectangleUp());
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "CharacterSelection"), 1) << "one tap, one scene change";
}

TEST_F(LevelSelectionTest, OtherButtonsLoadTheirScenesAtOnce) {
    const std::pair<const char*, const char*> taps[] = {
        {"Back", "ArenaSelection"}, {"Home", "MainMenu"}, {"ChangeCar", "VehicleSelection"}};
    for (const auto& [button, scene] : taps) {
        SCOPED_TRACE(button);
        open("LevelSelection");
        loaded.clear();
        ASSERT_TRUE(test::tapObject(game, object(button)));
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(loaded.front(), scene);
    }
    // The ways into the side scene and the match put the overlay up first
    // (the match is not on a button here: it would pass over the locks).
    open("LevelSelection");
    controller().toGamePlay();
    EXPECT_TRUE(shown("Loading"));
    game.frame();
    EXPECT_EQ(sceneName(), "GamePlay");
}

TEST_F(LevelSelectionTest, KeysStartOnTheHighestOpenLevelAndTheBackKeyClosesTheNoticeFirst) {
    using engine::KeyCode;
    store(GC::unlockedLevels, 3);
    open("LevelSelection");
    key(KeyCode::RightArrow);
    EXPECT_EQ(focus(), "Level 3");
    key(KeyCode::RightArrow);
    key(KeyCode::Return);
    EXPECT_TRUE(shown("LockedPanel"));
    EXPECT_EQ(GC::activeLevel, 1);
    key(KeyCode::Escape);
    EXPECT_FALSE(shown("LockedPanel"));
    EXPECT_EQ(sceneName(), "LevelSelection");
    loaded.clear();
    key(KeyCode::Escape);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.front(), "ArenaSelection");
}

// Pending steps of a change die with the scene: a back tap within the 3 s
// leaves the shop unloaded.
TEST_F(LevelSelectionTest, LeavingDuringTheChangeCancelsIt) {
    open("LevelSelection");
    tap("Level 1");
    controller().toMainMenu();
    game.advance(4);
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "CharacterSelection"), 0);
}

TEST_F(LevelSelectionTest, TheBackgroundLoadBringsTheShopWithoutAdverts) {
    open("LevelSelection");
    startAdverts();
    controller().LoadScreen();
    EXPECT_TRUE(shown("Loading"));
    ASSERT_TRUE(controller().async);
    // The shop is built a part per frame while this scene runs on, its
    // progress on the overlay.
    game.frame();
    ASSERT_EQ(sceneName(), "LevelSelection");
    const std::string progress = text("Progress");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), '%');
    EXPECT_LT(std::stoi(progress), 100);
    ASSERT_TRUE(game.advanceUntil([&] { return sceneName() == "CharacterSelection"; }, 2));
    game.frame();  // its start
    EXPECT_FALSE(rectangleUp());
    EXPECT_EQ(engine::findObjectOfType<CharacterSelection>()->characters.size(), 5u);
    EXPECT_TRUE(object("Car 1").activeSelf());
}

}  // namespace
}  // namespace selection_test
