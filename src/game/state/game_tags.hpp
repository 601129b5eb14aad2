#pragma once
// The game's own tags, on top of the engine's built-in ones (engine/core/
// tags.hpp). A start-up hook adds them to every Application. Including this
// header is what links that hook into a program, so every file that gives an
// object a game tag includes it.
#include <array>
#include <string_view>

namespace engine {
class Application;
}

struct GameTags {
    static constexpr std::array<std::string_view, 17> kAll{
        "Player",     "Enemy",       "Item",  "EnemyGoal", "PlayerGoal",
        "EnemyGoalQ", "PlayerGoalQ", "Music", "pole",      "Friend",
        // soldiers, shooting zones and their triggers
        "EnemyCrouch", "EnemyPosChanger", "enemyShooting", "playerShooting", "Action", "ground",
        // traffic on the harbour streets
        "trafficCars",
    };

    static void addTo(engine::Application& app);
    // Registers addTo as a start-up hook, once per process.
    static bool hookIntoStartUp();
};

namespace game_tags_detail {
inline const bool hooked = GameTags::hookIntoStartUp();
}
