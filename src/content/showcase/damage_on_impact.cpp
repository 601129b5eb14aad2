/*
 * Scales the whole relative speed of a hit by the "Player" object into damage and rounds it: 5.3
 * m/s at 8 gives 42.4, so 42 is dealt.
 */
#include "content/showcase/damage_on_impact.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/opponents/enemy_ai.hpp"

namespace content::showcase {

void DamageOnImpact::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.collider->gameObject().compareTag("Player")) return;
    const float speed = glm::length(collision.relativeVelocity);
    soldier->Damage(int(std::lround(speed * damagePerMetrePerSecond)));
}

}  // namespace content::showcase
