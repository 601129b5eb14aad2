// The kick-off countdown: every car of the level is held from the scene's
// start, the numbers wait for the objective box, count 3-2-1 in game time
// with the clock standing, and the end lets every car go (also those the
// level set-up's `counting` does not reach) and brings the match controls.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/text.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/kickoff_countdown.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/timer.hpp"
#include "game/state/game_constants.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;
using vehicle::CarController;

class Countdown : public ::testing::Test {
protected:
    Countdown() {
        GameConstants::resetToInitialValues();
        engine::Scene& s = game.scene();
        // The managers stay inactive: only their wiring is used here.
        GameObject& managers = s.create("Managers", {.active = false});
        gpm = &managers.add<match::GamePlayManager>();
        lm = &managers.add<match::LevelManager>();
        gpm->lm = *lm;
        lm->gpm = *gpm;
        mainCanvas = &s.create("Main canvas", {.active = false});
        gpm->mainCanvas = *mainCanvas;

        player = &car("Player");
        gpm->player = *player;
        // An enemy that carries its controller itself, one whose controller
        // sits on a child (the only kind `counting` reaches), a team-mate and
        // a car of a level's own.
        lm->enemies.push_back(car("Enemy"));
        GameObject& pair = s.create("Enemy pair");
        car("Enemy child").transform().setParent(&pair.transform());
        lm->enemies.push_back(pair);
        lm->friends.push_back(car("Friend"));
        taskCar = &car("Task car");

        box = &s.create("Objective box", {.active = false});
        countdown = &s.create("Countdown").add<match::KickoffCountdown>();
        countdown->gpm = *gpm;
        countdown->lm = *lm;
        countdown->objectiveBox = *box;
        countdown->cars.push_back(*taskCar);
        for (const char* n : {"3", "2", "1"}) {
            numbers.push_back(&s.create(n));
            countdown->numbers.push_back(*numbers.back());
        }
        go = &s.create("GO");
        countdown->go = *go;
    }
    ~Countdown() override {
        engine::Time::setTimeScale(1);
        GameConstants::resetToInitialValues();
    }

    GameObject& car(const std::string& name) {
        GameObject& c = game.scene().create(name);
        CarController::addTo(c);
        cars.push_back(&c);
        return c;
    }
    int driveable() const {
        int n = 0;
        for (GameObject* c : cars) n += c->get<CarController>()->canControl;
        return n;
    }

    test::Game game;
    match::GamePlayManager* gpm = nullptr;
    match::LevelManager* lm = nullptr;
    GameObject* mainCanvas = nullptr;
    GameObject* player = nullptr;
    GameObject* taskCar = nullptr;
    GameObject* box = nullptr;
    GameObject* go = nullptr;
    std::vector<GameObject*> numbers;
    std::vector<GameObject*> cars;
    match::KickoffCountdown* countdown = nullptr;
};

TEST_F(Countdown, HoldsEveryCarWhileTheBoxIsUpThenCountsAndLetsThemAllGo) {
    box->setActive(true);  // as the level set-up opens it
    game.frame();
    ASSERT_EQ(cars.size(), 5u);
    EXPECT_EQ(driveable(), 0) << "no car moves before play may begin";
    game.advance(5);
    EXPECT_EQ(countdown->showing(), 0) << "the numbers wait for the box";
    EXPECT_EQ(driveable(), 0);

    box->setActive(false);  // dismissed
    game.frame();
    EXPECT_EQ(countdown->showing(), 3);
    EXPECT_TRUE(numbers[0]->activeSelf());
    game.advance(1);
    EXPECT_EQ(countdown->showing(), 2);
    EXPECT_FALSE(numbers[0]->activeSelf());
    EXPECT_TRUE(numbers[1]->activeSelf());
    game.advance(1);
    EXPECT_EQ(countdown->showing(), 1);
    EXPECT_EQ(driveable(), 0);
    EXPECT_FALSE(mainCanvas->activeSelf());

    game.advance(1.05f);
    EXPECT_EQ(countdown->showing(), 0);
    EXPECT_FALSE(numbers[2]->activeSelf());
    EXPECT_EQ(driveable(), 5) << "every car goes, the ones counting misses too";
    EXPECT_TRUE(mainCanvas->activeSelf()) << "counting ran";
    EXPECT_TRUE(go->activeSelf());
    game.advance(1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(Countdown, WithoutABoxItCountsAtOnceAndStandsWhileTimeIsFrozen) {
    game.frame();
    EXPECT_EQ(countdown->showing(), 3);
    EXPECT_EQ(driveable(), 0);
    engine::Time::setTimeScale(0);  // paused during the count
    game.advance(5);
    EXPECT_EQ(countdown->showing(), 3);
    engine::Time::setTimeScale(1);
    game.advance(3.05f);
    EXPECT_EQ(countdown->showing(), 0);
    EXPECT_EQ(driveable(), 5);
}

TEST_F(Countdown, TheClockStandsWhileTheNumbersShow) {
    GameObject& clock = game.scene().create("Clock");
    auto& timer = clock.add<match::Timer>();
    timer.gpm = *gpm;
    timer.text = game.scene().create("Clock text").add<engine::Text>();
    gpm->time = timer;
    game.frame();
    const float full = timer.timeLeft;
    game.advance(2.9f);
    EXPECT_FLOAT_EQ(timer.timeLeft, full);
    EXPECT_TRUE(timer.stop);
    game.advance(2.2f);
    EXPECT_FALSE(timer.stop);
    EXPECT_NEAR(timer.timeLeft, full - 2, 0.1f) << "runs from the moment the cars go";
}

}  // namespace
