/*
 * Trigger callbacks switch a gun through its shouldShow flag, and the gun then fires on its own
 * rhythm. Both callbacks ask gunFor, which pairs the zone's tag with the other object's, so
 * staying and leaving act on the same gun. In the other direction, MuzzleFire lowers the health
 * bar held here and calls enemyDeath once it reads 1 or less.
 */
#include "game/opponents/obstacles.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace opponents {

MuzzleFire* Obstacles::gunFor(const engine::GameObject& other) const {
    const engine::GameObject& self = gameObject();
    if (self.compareTag("enemyShooting") && other.compareTag("Player")) {
        if (auto* gun = weapon->get<MuzzleFire>()) return gun;
        throw engine::MissingReference("MuzzleFire on " + weapon->name());
    }
    // This row searches the weapon's children for the gun, whereas the row above expects it on the
    // weapon object itself.
    if (self.compareTag("playerShooting") && other.compareTag("Enemy")) {
        if (auto* gun = weapon->getInChildren<MuzzleFire>()) return gun;
        throw engine::MissingReference("MuzzleFire in " + weapon->name());
    }
    return nullptr;
}

void Obstacles::onTriggerStay(engine::Collider& other) {
    engine::GameObject& otherObj = other.gameObject();
    MuzzleFire* gun = gunFor(otherObj);
    if (!gun) return;
    gun->shouldShow = true;
    const bool atPlayer = gameObject().compareTag("enemyShooting");
    weapon->transform().lookAt(atPlayer ? gpm->player->transform().position() : otherObj.transform().position());
}

void Obstacles::onTriggerExit(engine::Collider& other) {
    MuzzleFire* gun = gunFor(other.gameObject());
    if (!gun) return;
    engine::Debug::log("2");
    gun->shouldShow = false;
    weapon->transform().setRotation(engine::quatIdentity());
}

void Obstacles::enemyDeath() {
    // Hits may go on after the bar has run down, so later calls must stop before touching a wreck
    // that is destroyed after 3 s.
    if (oneTimeCheck) return;
    engine::GameObject& wreck = *enemyDummy;
    // Detached with its world pose kept, so that a wreck stored under the vehicle stays visible
    // when the vehicle is switched off below.
    wreck.transform().setParent(nullptr, true);
    wreck.setActive(true);
    engine::destroy(wreck, kWreckSeconds);
    auto* car = gameObject().getInParent<vehicle::CarController>();
    if (!car) throw engine::MissingReference("the zone's vehicle (a CarController on " + gameObject().name() + " or above)");
    car->gameObject().setActive(false);
    oneTimeCheck = true;
}

void Obstacles::LevelFail() {
    gpm->mainCanvas->setActive(true);
    gpm->GameOver();
}

void Obstacles::Complete() {
    gpm->mainCanvas->setActive(true);
    gpm->LevelComplete();
}

}  // namespace opponents
