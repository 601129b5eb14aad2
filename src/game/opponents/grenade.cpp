#include "game/opponents/grenade.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"

namespace opponents {

void Grenade::start() { countdown = delayTime; }

void Grenade::update() {
    countdown -= engine::Time::deltaTime();
    if (countdown <= 0 && !hasExploded) {
        hasExploded = true;
        explode();
    }
}

void Grenade::explode() {
    const engine::Vec3 at = transform().position();
    engine::GameObject& effect = engine::instantiate(*explosionEffect, at, transform().rotation());
    engine::destroy(effect, kEffectSeconds);
    // One push per collider in range on a body's own object: a body with two
    // such colliders is pushed twice, one whose colliders sit on children not at all.
    for (engine::Collider* c : engine::Physics::overlapSphere(at, blastRadius)) {
        engine::RigidBody* body = c->gameObject().get<engine::RigidBody>();
        if (!body) continue;
        body->setIsKinematic(false);
        body->addExplosionForce(blastForce, at, blastRadius);
    }
    engine::destroy(gameObject());
}

}  // namespace opponents
