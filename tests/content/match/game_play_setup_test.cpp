// The level set-up and the objective box, through the real scene.
#include <optional>

#include "content/match/game_play_fixture.hpp"
#include "engine/ui/text.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace gameplay_test {
namespace {

// Each row starts a level from fresh and checks what the set-up chose for it. Penalty levels (mode
// 1) take slot level - 1, while modes 2 and 3 share the slots from 10 up at level + 9, so mode 3
// level 7 lands in slot 16 and mode 2 level 5 in slot 14.
TEST_F(GamePlayTest, EachLevelSetsUpItsSlotBallRuleBoxAndClock) {
    struct Case {
        int mode, level, slot;
        int force;       // the ball's strike force after the set-up
        bool noCarrying;
        bool box;
        float clock;     // seconds on the clock
        const char* text;  // objective text; null: no box
    };
    const Case cases[] = {
        {1, 1, 0, 550, true, false, 60, nullptr},
        {1, 2, 1, 750, true, false, 60, nullptr},
        {1, 4, 3, 1100, true, true, 60, "在球场中央进球!!"},
        {1, 5, 4, 1000, true, true, 60, "在球场右路射门得分 !!"},
        {1, 8, 7, 300, true, true, 90, "防守右路1-对手的球门 !!"},
        {1, 10, 9, 300, false, true, 90, "从你的半场得分 !! "},
        {2, 1, 10, 300, false, true, 60, "进1球获胜 !!"},
        {2, 5, 14, 300, false, true, 200, "进2球获胜 !!"},
        {2, 9, 18, 300, false, true, 460, "进3球获胜 !!"},
        {3, 4, 13, 300, false, true, 60, "得分多能赢"},
        {3, 7, 16, 300, false, true, 90, "得分多能赢"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
        play(c.mode, c.level);
        EXPECT_TRUE(lm().levels[std::size_t(c.slot)]->activeSelf());
        // Going through every slot catches a level left active beside the right one, which the
        // check above would let pass.
        for (std::size_t s = 0; s < lm().levels.size(); ++s)
            if (int(s) != c.slot) EXPECT_FALSE(lm().levels[s]->activeSelf()) << "slot " << s;
        const engine::Vec3 start = lm().startingPoints[std::size_t(c.slot)]->transform().position();
        const engine::Vec3 at = gpm().player->transform().position();
        EXPECT_NEAR(at.x, start.x, 0.2f);
        EXPECT_NEAR(at.z, start.z, 0.2f);
        EXPECT_EQ(ball().force, c.force);
        EXPECT_EQ(GameConstants::isPlentyModeAcitvate, c.noCarrying);
        EXPECT_EQ(box().activeSelf(), c.box);
        // The box holds the game at time scale 0 until it is dismissed, so rows with a box must
        // find time stopped and the two without one must find it running.
        EXPECT_EQ(engine::Time::timeScale(), c.box ? 0.0f : 1.0f);
        EXPECT_NEAR(gpm().time->timeLeft, c.clock, 0.1f);
        if (c.text) EXPECT_EQ(gpm().dialogScript->dialogText->text, c.text);
        // Exactly the goals of the level's rule set take part.
        const bool penalty = c.mode == 1;
        EXPECT_EQ(engine::findWithTag("EnemyGoal") != nullptr, penalty);
        EXPECT_EQ(engine::findWithTag("EnemyGoalQ") != nullptr, !penalty);
    }
}

// The choices count from 1 and the lists from 0: car 3 is players[2] with targets[2], and arena 2
// is Envs[1].
TEST_F(GamePlayTest, ChosenArenaAndCarAreTheOnlyOnesActiveAndTheBallFollowsThatCar) {
    GameConstants::activeCharacter = 3;
    GameConstants::activeEnv = 2;
    play(2, 4);
    for (std::size_t i = 0; i < lm().Envs.size(); ++i) EXPECT_EQ(lm().Envs[i]->activeSelf(), i == 1) << i;
    for (std::size_t i = 0; i < lm().players.size(); ++i) EXPECT_EQ(lm().players[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(gpm().player.get(), lm().players[2].get());
    EXPECT_EQ(ball().target.get(), lm().targets[2].get());
}

TEST_F(GamePlayTest, OutOfRangeChoicesNeverCrashAndSayWhatWasSkipped) {
    struct Case {
        int mode, level, env, car;
        const char* line;
    };
    // Each row breaks a single choice and keeps the others valid, so the logged line can only come
    // from that choice. The lines all differ, so one logged for an earlier row cannot satisfy a
    // later one.
    const Case cases[] = {
        {7, 3, 1, 1, "mode 7 level 3 is not a level: nothing is set up"},
        {2, 0, 1, 1, "mode 2 level 0 is not a level: nothing is set up"},
        {2, 3, 9, 1, "arena 9 does not exist: no arena is shown"},
        {2, 3, 1, 6, "vehicle 6 does not exist: the scene's car is kept"},
    };
    for (const Case& c : cases) {
        // Both choices are written before play because the set-up reads them, and on every row so
        // that arena 9 from one row does not carry into the next.
        GameConstants::activeEnv = c.env;
        GameConstants::activeCharacter = c.car;
        play(c.mode, c.level);
        game->expectMissingReferences();  // a car that does not exist leaves the camera without a target
        game->advance(1);
        EXPECT_TRUE(engine::Debug::containsSubstring(c.line)) << c.line;
    }
}

// Control comes in two steps: hiding the box restarts time and shows the main canvas, and only the
// countdown that follows lets the cars drive. The countdown must still run after 1 s and be over
// by 4 s, for the player and for the level's enemies 1 and 2 alike.
TEST_F(GamePlayTest, BoxDismissedStartsTheCountdownThenTheCarsMayDrive) {
    play(2, 4);
    auto* car = gpm().player->get<vehicle::CarController>();
    EXPECT_FALSE(car->canControl);
    gpm().dialogScript->hideObjBox();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(gpm().mainCanvas->activeSelf());
    game->advance(1);
    EXPECT_FALSE(car->canControl);  // still counting down
    game->advance(3);
    EXPECT_TRUE(car->canControl);
    for (int i : {1, 2}) EXPECT_TRUE(lm().enemies[std::size_t(i)]->get<vehicle::CarController>()->canControl) << i;
}

}  // namespace
}  // namespace gameplay_test
