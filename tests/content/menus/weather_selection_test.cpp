#include <gtest/gtest.h>

#include "content/menus/selection_art.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "game/menus/weather_selection.hpp"
#include "selection_fixture.hpp"

namespace selection_test {
namespace {

class WeatherTest : public SelectionTest {
protected:
    void choose(int mode, int level, int env, int car) {
        GC::activeMode = mode;
        GC::activeLevel = level;
        GC::activeEnv = env;
        GC::activeCharacter = car;
    }
    void expectChoices(int mode, int level, int env, int car) {
        EXPECT_EQ(GC::activeMode, mode);
        EXPECT_EQ(GC::activeLevel, level);
        EXPECT_EQ(GC::activeEnv, env);
        EXPECT_EQ(GC::activeCharacter, car);
    }
};

// Every environment button starts the match as the earlier menus left the
// game state; arriving from a paused game, time runs again at once.
TEST_F(WeatherTest, EveryEnvironmentButtonStartsTheMatchWithTheChoicesUnchanged) {
    for (const char* button : {"Weather 1", "Weather 2", "Weather 3"}) {
        SCOPED_TRACE(button);
        choose(2, 4, 3, 2);
        engine::Time::setTimeScale(0);
        open("WeatherSelection");
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(shown("Loading"));
        loaded.clear();
        tap(button);
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(loaded.front(), "GamePlay");
        expectChoices(2, 4, 3, 2);
    }
}

TEST_F(WeatherTest, PlayLoadsTheMatchInTheBackgroundUnderTheOverlay) {
    choose(3, 1, 2, 1);
    open("WeatherSelection");
    // PLAY's action, called here so the frame it begins in can be looked at.
    engine::Ref<WeatherSelection> ws = *engine::findObjectOfType<WeatherSelection>();
    ws->LoadScreen();
    EXPECT_TRUE(shown("Loading"));
    ASSERT_TRUE(ws->async);
    ASSERT_TRUE(game.advanceUntil([&] { return sceneName() == "GamePlay"; }, 5));
    expectChoices(3, 1, 2, 1);

    // And PLAY is bound to it.
    open("WeatherSelection");
    loaded.clear();
    ASSERT_TRUE(test::tapObject(game, object("Play")));
    ASSERT_TRUE(game.advanceUntil([&] { return !loaded.empty(); }, 5));
    EXPECT_EQ(loaded, std::vector<std::string>{"GamePlay"});
}

TEST_F(WeatherTest, BackReturnsToTheShopWhichStartsAtVehicleOne) {
    choose(1, 1, 1, 4);
    open("WeatherSelection");
    tap("Back");
    EXPECT_EQ(sceneName(), "CharacterSelection");
    EXPECT_EQ(GC::activeCharacter, 1);
}

// The badge names the chosen car and shows its picture.
TEST_F(WeatherTest, TheBadgeShowsTheChosenCar) {
    for (int car = 1; car <= 5; ++car) {
        SCOPED_TRACE(car);
        GC::activeCharacter = car;
        open("WeatherSelection");
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(shown("CarName " + std::to_string(n)), n == car);
        EXPECT_EQ(object("CarPicture").get<engine::Image>()->sprite, content::menus::carSideSprite(car));
    }
}

}  // namespace
}  // namespace selection_test
