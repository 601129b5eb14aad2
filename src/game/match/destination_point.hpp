#pragma once
// A goal mouth: a trigger volume that counts the ball ("Item") into the
// game state, switches to this goal's camera and, after a delay, ends the
// match or runs the kick-off reset. The goal's tag names its side and rule
// set: "EnemyGoal"/"PlayerGoal" (the first goal decides) or
// "EnemyGoalQ"/"PlayerGoalQ" (quick and tournament counting).
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace match {

class GamePlayManager;

class DestinationPoint : public engine::Script {
public:
    engine::Ref<GamePlayManager> gpm;
    engine::Ref<engine::GameObject> cam;  // this goal's own camera
    engine::Ref<engine::GameObject> BA;   // the ball waiting for the kick-off reset
    bool oneTimeCheck = false;

    void Complete();
    void GameOver();
    // The kick-off reset: cars and balls of the level back to their places.
    void returnGame();

    // Raised when a goal counts: true when the player's side scored.
    engine::Event<bool>& scored() { return scored_; }
    // Raised when the kick-off reset has put the view back.
    engine::Event<>& kickedOff() { return kickedOff_; }

protected:
    void onTriggerEnter(engine::Collider& other) override;

private:
    void goalView();
    void waitForKickoff(engine::GameObject& ball);

    engine::Event<bool> scored_;
    engine::Event<> kickedOff_;
};

}  // namespace match
