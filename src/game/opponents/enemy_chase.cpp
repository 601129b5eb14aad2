/*
 * A repeating timer polls the EnemyAI on the same object and steers the navigation agent from its
 * fields, calling none of its methods.
 */
#include "game/opponents/enemy_chase.hpp"

#include "engine/core/game_object.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "game/opponents/enemy_ai.hpp"

namespace opponents {

void EnemyChase::start() { invokeRepeating(&EnemyChase::chase, repathSeconds, repathSeconds); }

void EnemyChase::chase() {
    auto* ai = gameObject().get<EnemyAI>();
    auto* agent = gameObject().get<engine::NavMeshAgent>();
    if (!ai || !agent || !agent->isActiveAndEnabled() || ai->isDead || !ai->playerDetected) return;
    engine::GameObject* player = ai->target.get();
    if (!player) return;
    // The bound is inclusive: with solider at 10, a distance of exactly 10 already drops the path.
    if (ai->distance <= ai->solider) {
        agent->resetPath();
        return;
    }
    agent->setDestination(player->transform().position());
}

}  // namespace opponents
