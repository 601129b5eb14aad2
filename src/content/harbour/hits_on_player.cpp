/*
 * Detects shots by watching each gun's nextFire change, then repeats the gun's ray to see whether
 * it met the player. Both gpm and health must be set.
 */
#include "content/harbour/hits_on_player.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/user_health.hpp"
#include "game/state/game_constants.hpp"

namespace content::harbour {

void HitsOnPlayer::start() {
    lastShot_.clear();
    // An empty slot still gets an entry, keeping indexes aligned with guns.
    for (const auto& g : guns) lastShot_.push_back(g ? g->nextFire : 0);
}

bool HitsOnPlayer::struckPlayer(const ::opponents::MuzzleFire& gun) const {
    const engine::GameObject* player = gpm->player.get();
    if (!player || !gun.fpsCam) return false;
    // The same ray the gun cast a moment ago.
    const engine::Transform& eye = gun.fpsCam->transform();
    // Triggers are ignored, so sensor boxes don't stop the ray.
    const auto hit = engine::Physics::raycast(eye.position(), eye.forward(), gun.weaponRange,
                                              engine::Physics::kDefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
    return hit && hit->gameObject().transform().isChildOf(player->transform());
}

void HitsOnPlayer::update() {
    for (std::size_t i = 0; i < guns.size() && i < lastShot_.size(); ++i) {
        const ::opponents::MuzzleFire* gun = guns[i].get();
        if (!gun || gun->nextFire == lastShot_[i]) continue;
        // Stored before the ray test, so a miss isn't tested again next frame.
        lastShot_[i] = gun->nextFire;  // it fired since the last frame
        if (!struckPlayer(*gun)) continue;
        ++GameConstants::hitCount;
        health->changeHealth();
    }
}

}  // namespace content::harbour
