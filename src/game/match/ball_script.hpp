#pragma once
// The ball ("Item"): a slow touch by the player's car catches it, and it is
// then pulled towards a point in front of that car until the kick button or
// an opponent's touch frees it; a fast touch, and every touch in the
// penalty levels that forbid carrying, strikes it away. In the penalty
// defence levels (7 to 9) the first strike wins.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
class RigidBody;
}  // namespace engine

namespace match {

class GamePlayManager;

class BallScript : public engine::Script {
public:
    static constexpr float kCatchSpeedKmh = 50;  // at most this catches
    static constexpr float kStrikeRadius = 5;    // metres of an explosion's reach

    engine::Ref<GamePlayManager> gpm;
    engine::Ref<engine::GameObject> target;  // the point a caught ball is pulled to
    int force = 5;                           // pull and strike strength
    engine::Ref<engine::RigidBody> BR;
    bool ballAttached = false;
    bool oneTimeCheck = false;

    // The kick button's action.
    void pushingBall(bool val);
    void Complete();

protected:
    void onCollisionEnter(const engine::Collision& collision) override;
    void update() override;
};

}  // namespace match
