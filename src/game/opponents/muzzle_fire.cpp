#include "game/opponents/muzzle_fire.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/slider.hpp"
#include "game/arena/number_text.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/opponents/obstacles.hpp"
#include "game/state/game_constants.hpp"

namespace opponents {

void MuzzleFire::start() {
    // The gun's own sound and line are taken before the first step, so a gun
    // that starts switched on has them for its first shot.
    laserLine = gameObject().get<engine::LineRenderer>();
    gunAudio = gameObject().get<engine::AudioSource>();
    showMuzzleFire();
    if (auto* found = engine::findObjectOfType<match::GamePlayManager>(true)) gpm = *found;
}

void MuzzleFire::showMuzzleFire() {
    const float dt = engine::Time::deltaTime();
    if (engine::GameObject* spinner = TorqueObject.get()) {
        spinner->transform().rotate(torqueTemp * dt);
        torqueTemp = engine::lerp(torqueTemp, engine::Vec3(0), dt);
    }
    if (GameConstants::isDead) return;  // the match is lost: the rhythm ends here
    // A gun switched off as a script, or out of the scene (a dead or removed
    // soldier's rifle), keeps its rhythm but neither flashes nor fires,
    // whatever its zone says.
    if (shouldShow && isActiveAndEnabled()) {
        muzzleFire->setActive(true);
        torqueTemp = TorqueSpeedAxis;
        if (engine::Time::time() > nextFire) {
            nextFire = engine::Time::time() + fireRate;
            shoot();
        }
    }
    invoke(&MuzzleFire::hideMuzzleFire, interval);
}

void MuzzleFire::hideMuzzleFire() {
    muzzleFire->setActive(false);
    invoke(&MuzzleFire::showMuzzleFire, interval);
}

void MuzzleFire::shoot() {
    startRoutine(ShotEffect());
    const engine::Transform& eye = fpsCam->transform();
    const engine::Vec3 origin = eye.position();
    const engine::Vec3 dir = eye.forward();
    // Shots pass through trigger volumes (detection spheres, shooting zones):
    // they hit only what is solid.
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::raycast(origin, dir, weaponRange, engine::Physics::kDefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Ignore);
    if (engine::LineRenderer* line = laserLine.get()) {
        line->setPositionCount(2);
        line->setPosition(0, origin);
        line->setPosition(1, hit ? hit->point : origin + dir * weaponRange);
    }
    if (!hit) return;
    engine::GameObject& struck = hit->gameObject();
    if (struck.compareTag("Enemy")) hitEnemy(struck);
    if (engine::RigidBody* body = hit->rigidbody) body->addForce(-hit->normal * hitForce);
}

void MuzzleFire::hitEnemy(engine::GameObject& enemy) {
    Obstacles* zone = enemy.getInChildren<Obstacles>();
    if (!zone) {
        // Every "Enemy" body should carry a zone with its health bar; without
        // one the hit only pushes.
        if (!reportedEnemyWithoutZone_) {
            reportedEnemyWithoutZone_ = true;
            engine::Debug::logWarning("MuzzleFire on " + gameObject().name() + ": the Enemy " + enemy.name() +
                                      " has no Obstacles zone; its hits take no health");
        }
        return;
    }
    zone->healthCanvas->setActive(true);
    engine::Slider& bar = *zone->enemyHealthbar;
    bar.setValue(bar.value() - enemyAmount);
    engine::Debug::log("EnemyHealth : " + arena::numberText(bar.value()));
    if (bar.value() <= 1) {
        if (auto* gun = zone->weapon->getInChildren<MuzzleFire>()) gun->shouldShow = false;
        zone->enemyDeath();
    }
}

engine::Routine MuzzleFire::ShotEffect() {
    gunAudio->play();
    if (engine::LineRenderer* line = laserLine.get()) line->enabled = true;
    bulletFly->playDelayed(0.2f);
    co_await engine::seconds(shotDuration);
    if (engine::LineRenderer* line = laserLine.get()) line->enabled = false;
}

}  // namespace opponents
