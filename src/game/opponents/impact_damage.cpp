/*
 * Turns the speed of a collision with a "Player" object into one of two damage amounts for the
 * EnemyAI that getInParent finds.
 */
#include "game/opponents/impact_damage.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collision.hpp"
#include "game/opponents/enemy_ai.hpp"

namespace opponents {

void ImpactDamage::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject().compareTag("Player")) return;
    const float speed = glm::length(collision.relativeVelocity);
    if (speed < minSpeed) return;
    EnemyAI* ai = gameObject().getInParent<EnemyAI>();
    if (!ai) throw engine::MissingReference("EnemyAI of " + gameObject().name());
    // With the default fields, 2.9 m/s does nothing, 3 deals 50 and 12 deals 100.
    ai->Damage(speed >= headshotSpeed ? hardDamage : damage);
}

}  // namespace opponents
