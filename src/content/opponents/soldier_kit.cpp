/*
 * Turns a built soldier into an opponent: armSoldier adds the physics, navigation and minimap
 * components, then the game's scripts, and hands them the manager, gun and rifle anchors they work
 * with. It returns the EnemyAI so the caller can go on setting it up. Call it once per soldier,
 * since each call adds a full set of components.
 */
#include "content/opponents/soldier_kit.hpp"

#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/slider.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/opponents/collider_detection.hpp"
#include "game/opponents/enemy_ai.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/player_detect.hpp"
#include "packages/minimap/minimap_marker.hpp"

namespace content::opponents {

::opponents::EnemyAI& armSoldier(engine::Scene& scene, engine::GameObject& s, const SoldierParts& parts,
                                 match::GamePlayManager& gpm, ::opponents::MuzzleFire& gun, const SoldierKit& kit) {
    // A negative layer keeps the one the soldier has. This runs before the head collider is
    // created, which should share the layer.
    if (kit.layer >= 0) s.setLayer(kit.layer);
    s.add<engine::BoxCollider>(kSoldierBodySize, kSoldierBodyCenter);
    // A trigger, so it notices what enters the radius without pushing it away.
    s.add<engine::SphereCollider>(kit.detectionRadius, engine::Vec3(0, 1, 0)).setIsTrigger(true);
    scene.create("Head", {.parent = s, .position = {0, 1.7f, 0}}).add<engine::SphereCollider>(0.14f);  // on the soldier's layer
    auto& body = s.add<engine::RigidBody>();
    body.setMass(80);
    // Keeps collisions from tipping the upright body over.
    body.setFreezeRotation(true);
    body.setIsKinematic(kit.heldUntilEngaged);
    s.add<engine::NavMeshAgent>().speed = kit.agentSpeed;
    auto& marker = s.add<minimap::MinimapMarker>();
    marker.color = engine::Color::hex(0xE0342C);
    marker.size = kit.markerSize;

    auto& ai = s.add<::opponents::EnemyAI>();
    ai.gpm = gpm;
    ai.muzzleFire = gun;
    // The rifle and the three anchors are dereferenced unchecked, so parts must come from a
    // soldier that has them all.
    ai.rifle = *parts.rifle;
    ai.walk = *parts.walk;
    ai.run = *parts.run;
    ai.shooting = *parts.shooting;
    ai.solider = kit.closeRange;
    auto& bar = scene.create("Health bar", {.parent = s, .position = kit.healthBarAt, .active = false}).add<engine::Slider>();
    // The maximum is set before the value, so the bar starts full at 100 of 100.
    bar.maxValue = 100;
    bar.setValue(100);
    ai.enemyHealthbar = bar;
    ai.zombieHitSound = scene.create("Hit sound", {.parent = s}).add<engine::AudioSource>(engine::AudioClips::ballHit());
    ai.zombieDeathSound = scene.create("Death sound", {.parent = s}).add<engine::AudioSource>(engine::AudioClips::whistle());
    s.add<::opponents::ColliderDetection>().gpm = gpm;
    s.add<::opponents::PlayerDetect>().Range = kit.probeRange;
    return ai;
}

}  // namespace content::opponents
