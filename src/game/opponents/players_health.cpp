/*
 * Each entry into an "Action" trigger overwrites the flag, so a later non-player clears it.
 */
#include "game/opponents/players_health.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace opponents {

void PlayersHealth::onTriggerEnter(engine::Collider& other) {
    if (gameObject().compareTag("Action")) playerEntered_ = other.gameObject().compareTag("Player");
}

}  // namespace opponents
