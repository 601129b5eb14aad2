// How the ball answers the player's car in the real scene: caught by a slow
// touch and carried, struck by the kick and by the penalty levels' touches
// at the speeds the level design counts on.
#include "content/match/game_play_fixture.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace gameplay_test {
namespace {

float kmh(const engine::GameObject& ball) { return glm::length(ball.get<engine::RigidBody>()->velocity()) * 3.6f; }

// Drives the player's car at `speed` m/s into the ball lying `gap` metres
// ahead of its nose and returns the ball's speed 0.5 s after.
float touch(test::Game& game, match::GamePlayManager& gpm, engine::GameObject& ball, float speed) {
    engine::GameObject& car = *gpm.player;
    const engine::Vec3 at = car.transform().position();
    ball.transform().setPosition(at + engine::Vec3(0, 0.5f, 3.0f));
    ball.get<engine::RigidBody>()->setVelocity({0, 0, 0});
    car.get<engine::RigidBody>()->setVelocity({0, 0, speed});
    game.advance(0.5f);
    return kmh(ball);
}

TEST_F(GamePlayTest, SlowTouchesCatchAndTheKickAndPenaltyStrikesFlyAtShotSpeeds) {
    // Quick level 4: a slow touch catches, the kick button's strike flies.
    play(2, 4);
    kickOff();
    engine::GameObject& b = *lm().balls.front();
    touch(*game, gpm(), b, 6);
    EXPECT_TRUE(ball().ballAttached);
    EXPECT_TRUE(gpm().kickBallBtn->activeSelf());
    game->advance(0.5f);
    ball().pushingBall(false);
    game->advance(0.1f);
    const float kick = kmh(b);
    EXPECT_GE(kick, 30) << "kick";
    EXPECT_LE(kick, 80) << "kick";
    EXPECT_EQ(ball().force, 300);

    // Penalty level 1: a slow touch strikes at once (carrying forbidden).
    play(1, 1);
    game->advance(4);
    engine::GameObject& p = *lm().balls.front();
    const float strike = touch(*game, gpm(), p, 6);
    EXPECT_FALSE(ball().ballAttached);
    EXPECT_GE(strike, 30) << "penalty strike";
    EXPECT_LE(strike, 80) << "penalty strike";
}

}  // namespace
}  // namespace gameplay_test
