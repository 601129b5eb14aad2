#pragma once
// Presses what a player would, so a match plays level after level by
// itself (the headless demo, soak runs, the difficulty benchmark): dismisses
// the objective box, continues at half-time, and after a result takes the
// next level or retries. Waits count real time, since the panels freeze
// game time. The computer driver in the player's car plays the ball as any
// computer car does; while the car carries a caught ball the bot takes the
// wheel, as a player would: it turns for the goal and kicks when it is in
// front and in range.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DialogScript;
namespace match {
class BallScript;
class GamePlayManager;
}  // namespace match

namespace autoplay {


class AutopilotBot : public engine::Script {
public:
    // Steers after the computer driver has written its wishes for the step.
    static constexpr int executionOrder = 10;

    engine::Ref<match::GamePlayManager> gpm;
    engine::Ref<DialogScript> dialog;
    engine::Ref<match::BallScript> ball;
    engine::Ref<engine::Transform> attackGoal;  // the mouth the player's side attacks
    // Penalty-aware aim: points inside the attacked goal near each post. In
    // a penalty task with a keeper or a defender the car aims at the one
    // farther from that car, not at the middle where the keeper stands.
    engine::Ref<engine::Transform> aimLeft, aimRight;
    float postAimWidth = 3;  // metres of goal the driver aims into at a post
    float thinkSeconds = 0.8f;   // real seconds before a panel is answered
    bool playOn = true;          // after a result: next level (or retry); false: stay
    float kickRange = 22;        // metres from the goal mouth where a carried ball is kicked
    float kickAngle = 12;        // degrees the nose may be off the goal's middle for a kick
    float longestCarry = 8;      // seconds of carrying before the ball is kicked anyway
    float stuckCarry = 1.5f;     // seconds of carrying without getting a metre anywhere (against a
                                 // post or a car) before the ball is kicked and the car backs away
    float backAway = 1.2f;       // seconds it then reverses, so it does not catch the ball again at once

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    bool due(bool waiting);

    engine::Ref<engine::Transform> aim_;  // where the carried ball is kicked at
    float waitedFor_ = 0;
    float carriedFor_ = 0;
    float backAwayLeft_ = 0;  // s of reversing off a ball kicked loose when stuck
    float stuckFor_ = 0;
    engine::Vec3 stuckAnchor_{0};
};

}  // namespace autoplay
