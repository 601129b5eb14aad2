/*
 * Turns the player's entry into a soldier's trigger into flags on the EnemyAI up the hierarchy,
 * which acts on them in its next fixedUpdate.
 */
#include "game/opponents/collider_detection.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "game/opponents/enemy_ai.hpp"

namespace opponents {

void ColliderDetection::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const engine::GameObject& self = gameObject();
    const bool alerts = self.compareTag("Enemy");
    if (!alerts && !self.compareTag("EnemyCrouch") && !self.compareTag("EnemyPosChanger")) return;
    // Comes first: if alert() throws for want of an EnemyAI, the sphere stays on and fellowEnemies
    // stays false.
    if (alerts) alert();
    // Detection happens once: the sphere goes out of the world.
    if (auto* sphere = gameObject().get<engine::SphereCollider>()) sphere->setEnabled(false);
    fellowEnemies = true;
}

void ColliderDetection::fellowEnemyCalled() {
    if (fellowEnemies && gameObject().compareTag("Enemy")) alert();
}

void ColliderDetection::alert() {
    EnemyAI* ai = gameObject().getInParent<EnemyAI>();
    if (!ai) throw engine::MissingReference("EnemyAI of " + gameObject().name());
    ai->changeAnimatorBool("playerDetected", true);
    ai->playerDetected = true;
    // One-shot request: fixedUpdate clears it after stopping the patrol.
    ai->alertCheck = true;
}

}  // namespace opponents
