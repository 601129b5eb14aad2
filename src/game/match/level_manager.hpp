#pragma once
// Turns the player's choices in the game state into a ready match when the
// scene starts: activates the chosen arena, vehicle and level object, points
// the car camera and the balls at the chosen vehicle, places the car and the
// balls on the level's start points, sets the penalty ball rule, and for most
// levels opens the objective box, which freezes time until it is dismissed.
// It also holds the arrays the kick-off reset and the clock use.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace match {

class GamePlayManager;
class DestinationPoint;

class LevelManager : public engine::Script {
public:
    // After the flow manager's start, before the clock's.
    static constexpr int executionOrder = -50;

    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    int level = 1, character = 1, mode = 1, Env = 1;  // copied in test mode
    bool testMode = false;
    engine::Ref<GamePlayManager> gpm;
    engine::Ref<DestinationPoint> DP;  // the goal whose reset half-time runs
    Objects players;          // vehicle n at n - 1
    Objects targets;          // per vehicle, the point a caught ball is pulled to
    Objects enemies;          // the computer's cars of every level
    Objects friends;          // the player's computer team-mates
    Objects balls;
    Objects celebCam;         // not used
    Objects levels;           // per level slot, that level's own content
    Objects startingPoints;   // per level slot, the player's start
    Objects startingBalls;    // per level slot, the balls' start
    Objects startingEnemy;    // kick-off place of enemies[i]
    Objects startingFriends;  // kick-off place of friends[j]
    Objects Envs;             // arena n at n - 1

    void playerSelection();
    void loadLevel();
    // The moment play may begin: the match controls come back and every car
    // of the level may be driven.
    void counting();

protected:
    void start() override;
};

}  // namespace match
