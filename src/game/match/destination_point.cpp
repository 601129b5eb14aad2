/*
 * Turns the ball's entry into a goal mouth into a counted goal and its consequence. onTriggerEnter
 * picks the rule from the goal's tag and the active mode, raises the shared score, shows the goal
 * camera and schedules either a result in the manager or returnGame, which puts cars and balls
 * back and restores the view. oneTimeCheck stops this goal from counting again until returnGame
 * clears it; after a deciding goal it stays set.
 */
#include "game/match/destination_point.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/match/ball_script.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/match/match_rules.hpp"
#include "game/state/game_constants.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace match {

using GC = GameConstants;

namespace {

// The collider may sit on a child of the ball, so tag and script are looked up on the object that
// owns the rigid body; a collider without a body stands for itself.
engine::GameObject& ballObject(engine::Collider& c) {
    if (engine::RigidBody* rb = c.attachedRigidbody()) return rb->gameObject();
    return c.gameObject();
}

void detach(engine::GameObject& ball) {
    if (auto* b = ball.get<BallScript>()) b->ballAttached = false;
}

// A car or ball put on its place, at rest, with no slide carried over.
void placeAtRest(engine::GameObject& obj, const engine::GameObject& place, bool clearSlide) {
    obj.transform().setPositionAndRotation(place.transform().position(), place.transform().rotation());
    if (clearSlide)
        if (auto* car = obj.get<vehicle::CarController>()) car->velocityAngle = 0;
    // Moving the transform does not stop the body, so both velocities are zeroed or the object
    // would drift off its new place.
    if (auto* rb = obj.get<engine::RigidBody>()) {
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
    }
}

}  // namespace

void DestinationPoint::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& ball = ballObject(other);
    if (!ball.compareTag("Item")) return;
    const std::string& tag = gameObject().tag();
    const int mode = GC::activeMode, level = GC::activeLevel;

    if (tag == "EnemyGoal") {
        if (oneTimeCheck) return;
        GC::EnemyGoals += 1;
        goalView();
        oneTimeCheck = true;
        // The goal camera shows for 4 seconds before the win is declared; a loss waits only 2.
        invoke(&DestinationPoint::Complete, 4);
        scored_.raise(true);
    } else if (tag == "PlayerGoal") {
        if (oneTimeCheck) return;
        GC::PlayerGoals += 1;
        goalView();
        oneTimeCheck = true;
        invoke(&DestinationPoint::GameOver, 2);
        scored_.raise(false);
    } else if (tag == "EnemyGoalQ") {
        if (oneTimeCheck) return;
        if (mode == kQuick && validLevel(level)) {
            GC::EnemyGoals += 1;
            const QuickThreshold q = quickThreshold(level);
            // The score is raised first, so the goal just made counts: with goalsToWin at 3 and
            // two goals on the board, 3 >= 3 ends the match, while a lower score leads to a
            // kick-off.
            if (GC::EnemyGoals >= q.goalsToWin) {
                goalView();
                invoke(&DestinationPoint::Complete, q.winDelay);
            } else {
                waitForKickoff(ball);
            }
            scored_.raise(true);
        } else if (mode == kTournament) {
            GC::EnemyGoals += 1;
            waitForKickoff(ball);
            scored_.raise(true);
        }
        oneTimeCheck = true;
    } else if (tag == "PlayerGoalQ") {
        if (mode == kQuick) {
            if (!oneTimeCheck && validLevel(level)) {
                GC::PlayerGoals += 1;
                if (GC::PlayerGoals >= quickThreshold(level).goalsToLose) {
                    goalView();
                    invoke(&DestinationPoint::GameOver, 2);
                } else {
                    waitForKickoff(ball);
                }
                oneTimeCheck = true;
                scored_.raise(false);
            }
        } else if (mode == kTournament) {
            if (!oneTimeCheck) {
                GC::PlayerGoals += 1;
                waitForKickoff(ball);
                oneTimeCheck = true;
                scored_.raise(false);
            }
        }
    }
}

void DestinationPoint::waitForKickoff(engine::GameObject& ball) {
    // Kept for returnGame, which frees the ball a second time in case a car catches it during the
    // 4 seconds.
    BA = ball;
    detach(ball);
    goalView();
    invoke(&DestinationPoint::returnGame, 4);
}

void DestinationPoint::goalView() {
    gpm->offscreenObj->setActive(false);
    cam->setActive(true);
    gpm->mainCanvas->setActive(false);
    gpm->mainCam->setActive(false);
}

void DestinationPoint::Complete() { gpm->LevelComplete(); }
void DestinationPoint::GameOver() { gpm->GameOver(); }

void DestinationPoint::returnGame() {
    LevelManager& lm = *gpm->lm;
    // Without a row for this mode and level nothing is moved, but the flag and the view are still
    // restored. A row's indices must fit the level's lists, since at() throws on a bad one.
    if (const std::optional<KickoffRow> row = kickoffRow(GC::activeMode, GC::activeLevel)) {
        placeAtRest(*gpm->player, *lm.startingPoints.at(std::size_t(row->playerStart)), false);
        for (int i : row->enemyIndices())
            placeAtRest(*lm.enemies.at(std::size_t(i)), *lm.startingEnemy.at(std::size_t(i)), true);
        // A negative friendIndex means that no team-mate is moved.
        if (row->friendIndex >= 0) {
            const auto j = std::size_t(row->friendIndex);
            placeAtRest(*lm.friends.at(j), *lm.startingFriends.at(j), true);
        }
        for (const auto& ball : lm.balls) placeAtRest(*ball, *lm.startingBalls.at(std::size_t(row->ballStart)), false);
    }
    if (engine::GameObject* ball = BA.get()) detach(*ball);
    oneTimeCheck = false;
    gpm->offscreenObj->setActive(true);
    cam->setActive(false);
    gpm->mainCanvas->setActive(true);
    gpm->mainCam->setActive(true);
    gpm->kickBallBtn->setActive(false);
    // Raised last, so listeners find the view already restored.
    kickedOff_.raise();
}

}  // namespace match
