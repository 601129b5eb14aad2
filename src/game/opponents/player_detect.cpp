/*
 * Casts one ray per frame in builds without NDEBUG and keeps only the latest result.
 */
#include "game/opponents/player_detect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"

namespace opponents {

void PlayerDetect::update() {
    if constexpr (!kProbes) return;
    const engine::Transform& t = transform();
    const std::optional<engine::RaycastHit> hit = engine::Physics::raycast(t.position(), t.forward(), Range);
    sawSomething_ = hit.has_value();
    // Testing hit first makes a miss record false without reading the empty optional.
    sawGround_ = hit && hit->collider->gameObject().compareTag("ground");
}

}  // namespace opponents
