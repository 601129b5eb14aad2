#pragma once
// Presses what a player would, so a match plays level after level by
// itself (the headless demo, soak runs, the difficulty benchmark): dismisses
// the objective box, continues at half-time, kicks a carried ball when the
// goal is in front, and after a result takes the next level or retries.
// Waits count real time, since the panels freeze game time.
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
    engine::Ref<match::GamePlayManager> gpm;
    engine::Ref<DialogScript> dialog;
    engine::Ref<match::BallScript> ball;
    engine::Ref<engine::Transform> attackGoal;  // the mouth the player's side attacks
    float thinkSeconds = 0.8f;   // real seconds before a panel is answered
    bool playOn = true;          // after a result: next level (or retry); false: stay
    float kickRange = 18;        // metres from the goal mouth where a carried ball is kicked

protected:
    void update() override;

private:
    bool due(bool waiting);
    void kickWhenAimed();

    float waitedFor_ = 0;
};

}  // namespace autoplay
