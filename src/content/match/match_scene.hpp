#pragma once
// The match scene "GamePlay": every arena, the player's five cars, the
// computer's cars of all levels, the twenty level roots with their start
// points, both goal sets, the ball, the cameras, the clock and the match's
// screen, all inactive until the level set-up picks what the game state
// asks for.
#include <cstdint>
#include <optional>

namespace engine {
class Scene;
}

namespace content {

struct GamePlayOptions {
    // Test mode of the level set-up: start this mode, level, arena and car
    // whatever the menus chose (the command line's --mode/--level/...).
    bool testMode = false;
    int mode = 1, level = 1, env = 1, vehicle = 1;
    // A computer driver drives the player's car and a bot answers the panels.
    bool autopilot = false;
    bool botPlaysOn = true;  // after a result the bot takes the next level (or retries)
    bool report = false;  // every match event as a line on standard output
    std::uint32_t seed = 1;
};

void buildGamePlay(engine::Scene& scene, const GamePlayOptions& options = {});

}  // namespace content
