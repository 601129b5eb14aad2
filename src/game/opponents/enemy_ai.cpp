/*
 * Drives one soldier from patrol through chase and shooting stance to death. Alerts and hits only
 * raise flags; fixedUpdate reads them each physics step, then picks the animation, rifle position
 * and body mode from the distance to the player. Damage() runs the death sequence itself, and
 * isDead then stops fixedUpdate from posing the soldier. Timed calls finish the work: the headshot
 * text and the removal of the body.
 */
#include "game/opponents/enemy_ai.hpp"

#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/slider.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/opponents/collider_detection.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/state/game_constants.hpp"
#include "packages/minimap/minimap_marker.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace opponents {

namespace {

// The sphere collider on a child object (not the detection sphere on the soldier's own).
engine::SphereCollider* childSphere(const engine::GameObject& soldier) {
    for (engine::Transform* c : soldier.transform().children())
        if (auto* s = c->gameObject().getInChildren<engine::SphereCollider>(true)) return s;
    return nullptr;
}

// A soldier may lack some of these components, so an absent one is skipped.
template <class C>
void disable(C* c) {
    if (c) c->setEnabled(false);
}

}  // namespace

void EnemyAI::start() {
    target = gpm->player;
    if (auto* found = engine::findObjectOfType<match::GamePlayManager>(true)) gpm = *found;
}

engine::Animator& EnemyAI::animator() const {
    if (auto* a = gameObject().get<engine::Animator>()) return *a;
    throw engine::MissingReference("the Animator of " + gameObject().name());
}

void EnemyAI::changeAnimatorBool(const std::string& boolName, bool state) { animator().setBool(boolName, state); }

namespace {

// Writes a pose only when it differs: an unchanged transform keeps physics
// from teleporting the soldier's body every step.
void setPose(engine::Transform& t, const engine::Vec3& p, const engine::Quat& q) {
    // A quaternion and its negative are the same rotation, so the dot product is compared by size:
    // -1 counts as unchanged just as 1 does.
    if (glm::length(t.position() - p) < 1e-5f && std::abs(glm::dot(t.rotation(), q)) > 1 - 1e-7f) return;
    t.setPositionAndRotation(p, q);
}

}  // namespace

// Copies the anchor's world pose as it is at this moment, so fixedUpdate repeats the call to keep
// the rifle on a moving anchor.
void EnemyAI::putRifleAt(const engine::Ref<engine::Transform>& anchor) {
    setPose(rifle->transform(), anchor->position(), anchor->rotation());
}

void EnemyAI::faceTarget() {
    // Turned about the vertical only: a soldier stays upright when the car is above or below it.
    engine::Vec3 to = target->transform().position() - transform().position();
    // An offset of (3, 5, 4) becomes (3, 0, 4). With the player straight above or below nothing is
    // left to look along, and the soldier keeps its facing.
    to.y = 0;
    if (glm::length(to) > 1e-4f) setPose(transform(), transform().position(), engine::lookRotation(to));
}

void EnemyAI::fixedUpdate() {
    // Stands before the isDead check, so a soldier killed by Damage(), which also sets alertCheck,
    // passes through here once more.
    if (alertCheck) {
        // An alerted soldier leaves its patrol: the mover would turn it away from the player.
        if (auto* mover = gameObject().get<pathfollow::SplineMove>()) mover->stop();
        playerDetected = true;
        putRifleAt(run);
        alertCheck = false;
        fellowDetected = true;
    }
    target = gpm->player;
    if (isDead) {
        muzzleFire->shouldShow = false;
        disable(gameObject().get<ColliderDetection>());
        return;
    }
    distance = glm::length(target->transform().position() - transform().position());
    if (!playerDetected) return;

    changeAnimatorBool("playerDetected", true);
    faceTarget();
    auto* body = gameObject().get<engine::RigidBody>();
    // The limit itself counts as close: with solider at 10, a distance of 10 takes the shooting
    // stance and 10.1 the run. This branch leaves shouldShow alone, so coming close does not by
    // itself start the muzzle fire.
    if (distance <= solider) {
        if (auto* agent = gameObject().get<engine::NavMeshAgent>()) agent->stoppingDistance = solider;
        changeAnimatorBool("isClose", true);
        putRifleAt(shooting);
        if (body) body->setIsKinematic(true);
    } else {
        changeAnimatorBool("isClose", false);
        muzzleFire->shouldShow = false;
        putRifleAt(run);
        if (body) body->setIsKinematic(false);
    }
}

void EnemyAI::Damage(int damageAmount) {
    if (auto* mover = gameObject().get<pathfollow::SplineMove>()) mover->stop();
    alertCheck = true;
    fellowDetected = true;
    muzzleFire->shouldShow = false;
    zombieHitSound->play();
    target = gpm->player;

    enemyHealthbar->gameObject().setActive(true);
    currentHealth -= damageAmount;
    enemyHealthbar->setValue(float(currentHealth));
    invoke(&EnemyAI::notHitted, kHitSeconds);

    // Later hits still lower the health and play the sound, but must not run die() again, which
    // would count the same soldier twice in enemyDeadCount.
    if (oneTimeCheck) return;
    // The first hit is fatal whatever health remains; the health only picks the kind of death.
    // From 100, damage of 100 leaves 0 and gives the headshot, damage of 40 leaves 60 and gives
    // the plain death.
    die(currentHealth <= 1);
    oneTimeCheck = true;
}

void EnemyAI::die(bool headshot) {
    engine::GameObject& self = gameObject();
    auto* marker = self.get<minimap::MinimapMarker>();
    auto* box = self.get<engine::BoxCollider>();
    auto* sphere = self.get<engine::SphereCollider>();
    auto* mover = self.get<pathfollow::SplineMove>();
    auto* headSphere = childSphere(self);
    if (headshot) {
        if (marker) marker->hide();
        muzzleFire->shouldShow = false;
        changeAnimatorBool("isHeadshot", true);
        enemyHealthbar->gameObject().setActive(false);
        disable(headSphere);
        disable(sphere);
        disable(mover);
        disable(box);
    } else {
        muzzleFire->shouldShow = false;
        if (marker) marker->hide();
        changeAnimatorBool("isDead", true);
        enemyHealthbar->gameObject().setActive(false);
        disable(box);
        disable(sphere);
        disable(mover);
        disable(headSphere);
    }
    // The dead hold their fire: a shooting zone around the soldier would switch the gun on again.
    muzzleFire->setEnabled(false);
    disable(self.get<engine::NavMeshAgent>());
    // With its box collider off, a simulated body could sink through the ground; kinematic holds
    // it in place until it is removed.
    if (auto* body = self.get<engine::RigidBody>()) body->setIsKinematic(true);
    GameConstants::enemyDeadCount += 1;
    // Built after the count goes up: a fifth death reads EnemyDeath5.
    const std::string deathLine = "EnemyDeath" + std::to_string(GameConstants::enemyDeadCount);
    if (!headshot) engine::Debug::log(deathLine);
    isDead = true;
    if (headshot) invoke(&EnemyAI::headShotText, kHeadshotTextSeconds);
    invoke(&EnemyAI::destroyBody, kRemoveSeconds);
    zombieDeathSound->play();
    if (headshot) engine::Debug::log(deathLine);
}

void EnemyAI::notHitted() { changeAnimatorBool("isHit", false); }

// Only deactivated, so references to the soldier held elsewhere still point at an existing object.
void EnemyAI::destroyBody() { gameObject().setActive(false); }

}  // namespace opponents
