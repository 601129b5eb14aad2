/*
 * Builds a complete foot soldier in code, so that tests can drive EnemyAI without a scene file.
 * The constructor creates the object with its colliders, body, animator, agent, patrol path, rifle
 * and gun, and then wires them into the AI and the collider detection. Raw pointers to the parts
 * stay on the struct for tests to read or change; the scene owns the objects. A test builds a
 * Combat, then a Soldier on it, moves the player with putPlayer, which also lets time pass, and
 * checks the result with rifleAt and offFacing.
 */
#pragma once
// A foot soldier put together by hand on the combat scene (combat_fixture.hpp).
#include <memory>
#include <string>

#include "combat_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "game/opponents/collider_detection.hpp"
#include "game/opponents/enemy_ai.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "packages/minimap/minimap_marker.hpp"
#include "packages/pathfollow/path_manager.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace combat_test {

using opponents::EnemyAI;

// One state without a clip is enough, because tests look at the five flags and not at a pose. A
// flag that the AI sets has to be declared here under the same name.
inline std::shared_ptr<const engine::AnimatorController> soldierController() {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* p : {"playerDetected", "isClose", "isHit", "isDead", "isHeadshot"}) c->addBool(p);
    c->addState("idle", nullptr);
    return c;
}

// A soldier put together by hand, as a scene would wire one, with the
// player far away (30 m behind it) until a test moves the player.
struct Soldier {
    Soldier(Combat& c, const std::string& name, Vec3 at, const std::string& tag = "Enemy") : combat(c) {
        engine::Scene& s = c.scene();
        obj = &s.create(name, {.position = at, .tag = tag});
        // The box is 1.9 m tall and centred at 0.95 m, so it runs from 0 to 1.9 and the object's
        // origin is at the feet.
        obj->add<engine::BoxCollider>(Vec3(0.5f, 1.9f, 0.45f), Vec3(0, 0.95f, 0));
        // A 15 m trigger around the soldier; the player's starting place 30 m away lies outside
        // it, so nothing is detected until a test moves the player.
        sphere = &obj->add<engine::SphereCollider>(15.0f);
        sphere->setIsTrigger(true);
        head = &s.create("Head", {.parent = *obj, .position = {0, 1.7f, 0}}).add<engine::SphereCollider>(0.15f);
        body = &obj->add<engine::RigidBody>();
        // Without gravity the soldier needs no floor, and with frozen rotation a contact cannot
        // tip it over and spoil the facing checks.
        body->setUseGravity(false);
        body->setFreezeRotation(true);
        animator = &obj->add<engine::Animator>(soldierController());
        agent = &obj->add<engine::NavMeshAgent>();
        // The path is an object of its own, not a child, so its points stay put while the soldier
        // walks. Its 5 m at a speed of 0.5 take 10 s.
        path = &s.create(name + " path").add<pathfollow::PathManager>();
        s.create("a", {.parent = path->gameObject(), .position = at});
        s.create("b", {.parent = path->gameObject(), .position = at + Vec3(0, 0, 5)});
        mover = &obj->add<pathfollow::SplineMove>();
        mover->pathContainer = *path;
        mover->speed = 0.5f;
        marker = &obj->add<minimap::MinimapMarker>();
        detection = &obj->add<opponents::ColliderDetection>();
        detection->gpm = c.gpm;

        ai = &obj->add<EnemyAI>();
        ai->gpm = c.gpm;
        GameObject& chest = s.create("Chest", {.parent = *obj, .position = {0, 1.4f, 0}});
        ai->rifle = s.create("Rifle", {.parent = chest});
        // The three anchors differ in place, the closest two by about 0.24 m, so rifleAt can match
        // the rifle to just one of them.
        ai->walk = s.create("walk", {.parent = chest, .position = {0, 0, -0.3f}}).transform();
        ai->run = s.create("run", {.parent = chest, .position = {0, 0, 0.3f}, .rotation = {0, 45, 0}}).transform();
        ai->shooting = s.create("shooting", {.parent = chest, .position = {0.2f, 0.1f, 0.4f}}).transform();
        GameObject& gunObj = s.create("Gun", {.parent = ai->rifle.get()->transform()});
        gun = &gunObj.add<opponents::MuzzleFire>();
        gun->muzzleFire = s.create("Flash", {.parent = gunObj, .active = false});
        gun->fpsCam = gunObj;
        gun->bulletFly = gunObj.add<engine::AudioSource>();
        ai->muzzleFire = *gun;
        ai->enemyHealthbar = c.bar(name + " bar", 100);
        ai->enemyHealthbar->gameObject().setActive(false);
        ai->zombieHitSound = obj->add<engine::AudioSource>();
        ai->zombieDeathSound = obj->add<engine::AudioSource>();
    }
    bool rifleAt(const engine::Ref<engine::Transform>& anchor) const {
        const engine::Transform& r = ai->rifle->transform();
        // The sign of the dot product is dropped because q and -q are the same rotation; 0.9999
        // allows about 1.6 degrees.
        return glm::length(r.position() - anchor->position()) < 1e-4f &&
               std::abs(glm::dot(r.rotation(), anchor->rotation())) > 0.9999f;
    }
    // Degrees between the soldier's forward and the level direction to the player.
    float offFacing() const {
        Vec3 to = combat.player.transform().position() - obj->transform().position();
        // Dropping the height makes this a level direction, so the player must not stand straight
        // above or below the soldier, where nothing would be left to measure against.
        to.y = 0;
        return engine::angleBetween(obj->transform().forward(), to);
    }

    // Held by reference, so the Combat has to outlive the soldier.
    Combat& combat;
    GameObject* obj = nullptr;
    engine::SphereCollider* sphere = nullptr;
    engine::SphereCollider* head = nullptr;
    engine::RigidBody* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    pathfollow::PathManager* path = nullptr;
    pathfollow::SplineMove* mover = nullptr;
    minimap::MinimapMarker* marker = nullptr;
    opponents::ColliderDetection* detection = nullptr;
    EnemyAI* ai = nullptr;
    opponents::MuzzleFire* gun = nullptr;
};

// The 0.1 s after the move lets physics and scripts notice the new place before the test looks;
// tests that measure time must count it in.
inline void putPlayer(Combat& c, Vec3 at) {
    c.player.transform().setPosition(at);
    c.game.advance(0.1f);
}

}  // namespace combat_test
