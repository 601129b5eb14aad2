/*
 * Respawns one boat through each linked spawner, lending it the scene's flow manager where it has
 * none; `launched` counts just the respawns that report success.
 */
#include "content/harbour/launch_boats.hpp"

#include "engine/core/scene.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/opponents/respawner_script.hpp"

namespace content::harbour {

void LaunchBoats::start() {
    auto* gpm = engine::findObjectOfType<match::GamePlayManager>(true);
    for (const auto& s : spawners) {
        if (!s) continue;
        if (!s->gpm) s->gpm = gpm;
        if (!s->gpm) continue;
        if (s->respawn()) ++launched;
    }
}

}  // namespace content::harbour
