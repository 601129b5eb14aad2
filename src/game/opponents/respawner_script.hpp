#pragma once
// Puts a boat on the water: at start it draws, once, a size (none, small,
// medium, large), one of 25 water paths and one of 4 waypoint chains; each
// respawn (a scene event) copies that size's template at the spawner, sends
// it along that path, gives its waypoint walker that chain and hangs it
// under the eleventh level root.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace match {
class GamePlayManager;
}
namespace pathfollow {
class PathManager;
}

namespace opponents {

class respawnerScript : public engine::Script {
public:
    static constexpr int kPaths = 25;
    static constexpr int kWaypointChains = 4;
    static constexpr int kLevelSlot = 10;  // the level root the boats go under

    engine::Ref<match::GamePlayManager> gpm;
    engine::Ref<engine::GameObject> smallBoat, mediumBoat, largeBoat;  // templates, inactive in the scene
    std::vector<engine::Ref<pathfollow::PathManager>> path;            // at least kPaths
    std::vector<engine::Ref<engine::GameObject>> myWaypoint;           // at least kWaypointChains
    int num = 0;          // 0 none, 1 small, 2 medium, 3 large
    int pathNum = 0;
    int waypointNum = 0;

    // The copy made, or null (no boat drawn, or the scene's arrays too short).
    engine::GameObject* respawn();

protected:
    void start() override;

private:
    bool arraysFit();
    bool reportedShort_ = false;
};

}  // namespace opponents
