// Goals, kick-off resets, the clock and the results, through the real scene.
#include "content/match/game_play_fixture.hpp"
#include "engine/ui/text.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace gameplay_test {
namespace {

using GC = GameConstants;

TEST_F(GamePlayTest, QuickGoalsCountToTheLevelsThresholdsWithTheirDelays) {
    struct Case {
        int level;
        const char* tag;  // every goal goes in here
        int goals;        // the deciding goal is the last
        float delay;      // from the deciding goal to the result
        bool win;
    };
    const Case cases[] = {
        {1, "EnemyGoalQ", 1, 4, true},
        {3, "EnemyGoalQ", 2, 2, true},
        {4, "EnemyGoalQ", 2, 4, true},
        {5, "PlayerGoalQ", 2, 2, false},
        {9, "EnemyGoalQ", 3, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "quick level " << c.level << " " << c.tag);
        play(2, c.level);
        kickOff();
        for (int g = 1; g < c.goals; ++g) {
            scoreInto(c.tag);
            game->advance(4.5f);  // the kick-off reset
            EXPECT_FALSE(shown(gpm().levelCompletePanel) || shown(gpm().levelFailPanel));
        }
        scoreInto(c.tag);
        game->advance(c.delay - 0.3f);
        EXPECT_FALSE(shown(gpm().levelCompletePanel) || shown(gpm().levelFailPanel));
        game->advance(0.5f);
        EXPECT_EQ(shown(gpm().levelCompletePanel), c.win);
        EXPECT_EQ(shown(gpm().levelFailPanel), !c.win);
        EXPECT_EQ(c.win ? GC::EnemyGoals : GC::PlayerGoals, c.goals);
    }
}

TEST_F(GamePlayTest, ABallThatReentersBeforeTheResetCountsOnce) {
    play(2, 5);
    kickOff();
    scoreInto("EnemyGoalQ");
    lm().balls.front()->transform().setPosition({0, 0.5f, 0});
    game->advance(0.5f);
    scoreInto("EnemyGoalQ");
    EXPECT_EQ(GC::EnemyGoals, 1);
}

TEST_F(GamePlayTest, KickoffPutsTheLevelsCarsAndBallBackAtRest) {
    play(2, 6);
    kickOff();
    // Everything moving fast somewhere else.
    for (auto* car : {gpm().player.get(), lm().enemies[5].get(), lm().enemies[6].get(), lm().friends[2].get()}) {
        car->transform().setPosition(car->transform().position() + engine::Vec3(3, 0, 3));
        car->get<engine::RigidBody>()->setVelocity({10, 0, 5});
        car->get<engine::RigidBody>()->setAngularVelocity({0, 4, 0});
    }
    scoreInto("PlayerGoalQ");
    EXPECT_FALSE(gpm().mainCam->activeSelf());
    game->advance(4.0f);
    EXPECT_TRUE(gpm().mainCam->activeSelf());
    EXPECT_FALSE(gpm().kickBallBtn->activeSelf());
    auto near = [](engine::GameObject& a, engine::GameObject& b) {
        return glm::distance(a.transform().position(), b.transform().position()) < 0.3f;
    };
    EXPECT_TRUE(near(*gpm().player, *lm().startingPoints[15]));
    EXPECT_TRUE(near(*lm().enemies[5], *lm().startingEnemy[5]));
    EXPECT_TRUE(near(*lm().enemies[6], *lm().startingEnemy[6]));
    EXPECT_TRUE(near(*lm().friends[2], *lm().startingFriends[2]));
    EXPECT_TRUE(near(*lm().balls.front(), *lm().startingBalls[15]));
    EXPECT_LT(glm::length(gpm().player->get<engine::RigidBody>()->angularVelocity()), 0.5f);
    // The goal counts again.
    scoreInto("PlayerGoalQ");
    EXPECT_EQ(GC::PlayerGoals, 2);
}

TEST_F(GamePlayTest, PenaltyGoalsDecideAtOnceAndQGoalsAreNotThere) {
    play(1, 1);
    game->advance(4);
    scoreInto("EnemyGoal");
    game->advance(4.1f);
    EXPECT_TRUE(shown(gpm().levelCompletePanel));
    play(1, 2);
    game->advance(4);
    scoreInto("PlayerGoal");
    game->advance(2.1f);
    EXPECT_TRUE(shown(gpm().levelFailPanel));
}

TEST_F(GamePlayTest, TheClockDecidesByScoreAndTournamentsHaveAHalfTime) {
    // Each period ends with one second on the clock.
    auto runOut = [&](const engine::Ref<engine::GameObject>& panel, float within) {
        EXPECT_TRUE(game->advanceUntil([&] { return shown(panel); }, within, 0.05f));
        EXPECT_NEAR(gpm().time->timeLeft, 1, 0.06f);
        EXPECT_EQ(gpm().time->text->text, "0:01");
    };
    auto benchAll = [&](int slot) {
        for (auto& car : lm().enemies) car->setActive(false);
        for (auto& car : lm().friends) car->setActive(false);
        for (auto* car : lm().levels[std::size_t(slot)]->getAllInChildren<vehicle::CarController>())
            car->gameObject().setActive(false);
    };

    // Quick level 5 (200 s) at 0-0: a draw is a win.
    play(2, 5);
    kickOff();
    benchAll(14);
    EXPECT_GT(gpm().time->timeLeft, 190);
    runOut(gpm().levelCompletePanel, 200);

    // Tournament level 7: 90 s halves, the pitch reset at half-time, time frozen behind its panel.
    play(3, 7);
    kickOff();
    benchAll(16);
    EXPECT_TRUE(game->advanceUntil([&] { return shown(gpm().halfTimePanel); }, 90, 0.05f));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(gpm().time->firstHalf);
    game->advance(1);
    EXPECT_EQ(gpm().time->text->text, "1:30");
    gpm().timeScaleNetural();
    gpm().halfTimePanel->setActive(false);
    GC::PlayerGoals = 1;  // behind at the end of the second half
    runOut(gpm().levelFailPanel, 90);

    // A penalty task not done in time is lost.
    play(1, 8);
    kickOff();
    benchAll(7);
    runOut(gpm().levelFailPanel, 90);
}

TEST_F(GamePlayTest, AWinFreezesTimeSoAGoalsLaterResultNeverFires) {
    play(2, 5);
    kickOff();
    scoreInto("EnemyGoalQ");   // 1-0, reset after 4 s
    game->advance(4.5f);
    scoreInto("PlayerGoalQ");  // 1-1
    game->advance(4.5f);
    scoreInto("EnemyGoalQ");   // 2-1: win after 4 s
    gpm().GameOver();          // something else decides first
    game->advance(6);
    EXPECT_TRUE(shown(gpm().levelFailPanel));
    EXPECT_FALSE(shown(gpm().levelCompletePanel));
}

}  // namespace
}  // namespace gameplay_test
