/*
 * Collects the children's world positions afresh on each call, so a moved waypoint shows in the
 * next result.
 */
#include "packages/pathfollow/path_manager.hpp"

#include "engine/core/game_object.hpp"

namespace pathfollow {

std::vector<engine::Vec3> PathManager::waypoints() const {
    std::vector<engine::Vec3> out;
    out.reserve(transform().childCount());
    for (engine::Transform* c : transform().children()) out.push_back(c->position());
    return out;
}

}  // namespace pathfollow
