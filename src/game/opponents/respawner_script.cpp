/*
 * Three indices are drawn once in start and reused by every respawn call, so a spawner repeats the
 * same size of boat on the same route. respawn picks the template, has arraysFit check the drawn
 * indices against the scene's arrays, then copies, wires and activates the boat. Until start has
 * run, num keeps its default 0, which yields no boat.
 */
#include "game/opponents/respawner_script.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/level_manager.hpp"
#include "game/opponents/my_way_point.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace opponents {

void respawnerScript::start() {
    // The upper bound is exclusive: 0 to 3 come out, and 0 means no boat.
    num = engine::Random::range(0, 4);
    pathNum = engine::Random::range(0, kPaths);
    waypointNum = engine::Random::range(0, kWaypointChains);
}

bool respawnerScript::arraysFit() {
    const std::size_t levels = gpm->lm->levels.size();
    // Only the drawn index has to exist: a pathNum of 7 needs 8 paths, while the fixed slot 10
    // needs 11 levels.
    if (path.size() > std::size_t(pathNum) && myWaypoint.size() > std::size_t(waypointNum) &&
        levels > std::size_t(kLevelSlot))
        return true;
    // Too few paths, chains or level roots for the picks is a scene fault: no boat then.
    if (!reportedShort_) {
        engine::Debug::logWarning("respawnerScript on " + gameObject().name() + ": " + std::to_string(path.size()) +
                                  " paths, " + std::to_string(myWaypoint.size()) + " waypoint chains, " +
                                  std::to_string(levels) + " levels is too few for its picks");
        reportedShort_ = true;
    }
    return false;
}

engine::GameObject* respawnerScript::respawn() {
    engine::Ref<engine::GameObject> boat;
    switch (num) {
        case 3: boat = largeBoat; break;
        case 2: boat = mediumBoat; break;
        case 1: boat = smallBoat; break;
        default: return nullptr;
    }
    if (!arraysFit()) return nullptr;
    const engine::Transform& at = transform();
    engine::GameObject& copy = engine::instantiate(*boat, at.position(), at.rotation());
    if (auto* mover = copy.get<pathfollow::SplineMove>()) mover->setPath(path[std::size_t(pathNum)]);
    // The search includes inactive objects because the copy is not switched on until its path,
    // chain and parent are set.
    if (auto* walker = copy.getInChildren<MyWayPoint>(true)) walker->path = myWaypoint[std::size_t(waypointNum)];
    copy.transform().setParent(&gpm->lm->levels[std::size_t(kLevelSlot)]->transform());
    // The templates wait inactive in the scene; a copy comes to life.
    copy.setActive(true);
    return &copy;
}

}  // namespace opponents
