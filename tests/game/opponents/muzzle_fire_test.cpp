// The gun: the flash rhythm and its shots (first at the first show step,
// then one a second), the health bar of a hit "Enemy" vehicle down to its
// death at 1 or less, the push on a hit body, the laser line of a shot, the
// rhythm ending for good once the match is lost, and an "Enemy" without a
// zone.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/obstacles.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace {

using combat_test::Combat;
using engine::GameObject;
using engine::Vec3;
using opponents::MuzzleFire;

struct Range : Combat {
    // A complete gun at `at`, aiming along its forward (+z unless turned).
    MuzzleFire& gun(const std::string& name, Vec3 at, engine::ParentRef parent = {}) {
        GameObject& g = scene().create(name, {.parent = parent, .position = at});
        g.add<engine::AudioSource>();
        g.add<engine::LineRenderer>();
        auto& m = g.add<MuzzleFire>();
        m.muzzleFire = scene().create(name + " flash", {.parent = g, .active = false});
        m.fpsCam = g;
        m.bulletFly = scene().create(name + " bullet", {.parent = g}).add<engine::AudioSource>();
        return m;
    }
    // An enemy vehicle 10 m ahead with its zone, health bar, own gun and wreck.
    void enemyVehicle(float health) {
        enemy = &scene().create("Enemy car", {.position = {0, 0, 10}, .tag = "Enemy"});
        vehicle::CarController::addTo(*enemy);
        enemy->get<engine::RigidBody>()->setIsKinematic(true);
        GameObject& zoneObj = scene().create("Zone", {.parent = *enemy, .tag = "enemyShooting"});
        zone = &zoneObj.add<opponents::Obstacles>();
        zone->gpm = gpm;
        zone->enemyHealthbar = bar("Enemy bar", health);
        zone->healthCanvas = scene().create("Enemy bar canvas", {.active = false});
        enemyGun = &gun("Enemy gun", {0, 1, 0}, *enemy);
        enemyGun->shouldShow = true;
        zone->weapon = enemyGun->gameObject();
        zone->enemyDummy = scene().create("Wreck", {.parent = *enemy, .position = {0, 0, 1}, .active = false});
    }
    std::size_t healthLines() const { return linesStartingWith("EnemyHealth : "); }

    MuzzleFire& mine = gun("Gun", {0, 0.6f, 0});  // level with the cars' chassis boxes
    GameObject* enemy = nullptr;
    opponents::Obstacles* zone = nullptr;
    MuzzleFire* enemyGun = nullptr;
};

TEST(MuzzleFire, TheFlashBlinksOnItsRhythmWhetherOrNotTheGunIsOn) {
    Range r;
    GameObject& flash = *r.mine.muzzleFire;
    r.game.advance(0.25f);
    EXPECT_FALSE(flash.activeSelf()) << "off: the show step shows nothing";
    r.mine.shouldShow = true;
    r.game.advance(0.5f);  // 0.75: hidden half
    EXPECT_FALSE(flash.activeSelf());
    r.game.advance(0.5f);  // 1.25: shown half
    EXPECT_TRUE(flash.activeSelf());
    r.game.advance(0.5f);
    EXPECT_FALSE(flash.activeSelf());
}

TEST(MuzzleFire, HitsOnAnEnemyVehicleTakeItsHealthAndItDiesAtOneOrLess) {
    struct Case {
        float health, enemyAmount;
        int hitsToDie;
        const char* lastLine;
    };
    const Case cases[] = {
        {100, 10, 10, "EnemyHealth : 0"},
        {21, 10, 2, "EnemyHealth : 1"},  // exactly 1 is dead
        {22, 10, 3, "EnemyHealth : 0"},  // 12, 2, then the bar stops at its minimum
        {100, 2.5f, 40, "EnemyHealth : 0"},
    };
    for (const Case& c : cases) {
        Range r;
        r.enemyVehicle(c.health);
        r.mine.enemyAmount = c.enemyAmount;
        r.mine.shouldShow = true;
        r.game.frame();
        EXPECT_EQ(r.healthLines(), 1u) << c.health << ": the first shot is at the first show step";
        EXPECT_TRUE(r.zone->healthCanvas->activeSelf());
        // One shot a second: just before the last one the vehicle still stands.
        r.game.advance(float(c.hitsToDie - 1) - 0.5f);
        EXPECT_EQ(r.healthLines(), std::size_t(c.hitsToDie - 1)) << c.health;
        EXPECT_TRUE(r.enemy->activeSelf()) << c.health;
        EXPECT_TRUE(r.enemyGun->shouldShow) << c.health;
        r.game.advance(1);
        EXPECT_EQ(r.healthLines(), std::size_t(c.hitsToDie)) << c.health;
        EXPECT_EQ(r.game.infoLines().back(), c.lastLine) << c.health;
        EXPECT_FALSE(r.enemy->activeSelf()) << c.health << ": swapped for its wreck";
        EXPECT_FALSE(r.enemyGun->shouldShow) << c.health << ": the dead vehicle's gun is off";
        EXPECT_TRUE(r.zone->oneTimeCheck);
        r.game.advance(2);
        EXPECT_EQ(r.healthLines(), std::size_t(c.hitsToDie)) << c.health << ": nothing left to hit";
    }
}

TEST(MuzzleFire, GoingOnInAHiddenHalfWaitsForTheNextShowStep) {
    Range r;
    r.enemyVehicle(100);
    r.game.advance(0.6f);  // in the first hidden half
    r.mine.shouldShow = true;
    r.game.advance(0.3f);
    EXPECT_EQ(r.healthLines(), 0u);
    r.game.advance(0.2f);
    EXPECT_EQ(r.healthLines(), 1u);
}

TEST(MuzzleFire, AFireRateLongerThanTheRhythmSkipsShowSteps) {
    Range r;
    r.enemyVehicle(100);
    r.mine.fireRate = 1.5f;
    r.mine.shouldShow = true;
    r.game.advance(4.5f);  // show steps at 0, 1, 2, 3, 4: shots at 0, 2, 4
    EXPECT_EQ(r.healthLines(), 3u);
}

TEST(MuzzleFire, AShotPushesTheBodyItHitsAwayFromTheGunAndDrawsItsLaserBriefly) {
    Range r;
    GameObject& crate = r.scene().create("Crate", {.position = {0, 0, 10}});
    crate.add<engine::BoxCollider>(Vec3(2));
    auto& body = crate.add<engine::RigidBody>();
    body.setUseGravity(false);
    r.mine.shouldShow = true;
    r.game.frame();
    auto* line = r.mine.gameObject().get<engine::LineRenderer>();
    EXPECT_TRUE(line->enabled);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(glm::length(line->points[1] - Vec3(0, 0.6f, 9)), 0, 1e-3f) << "from the gun to the hit point";
    r.game.advance(0.1f);
    EXPECT_FALSE(line->enabled) << "shown for shotDuration";
    // 100 N for one 0.02 s step on 1 kg.
    EXPECT_NEAR(body.velocity().z, 2.0f, 0.05f);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
}

TEST(MuzzleFire, OnceTheMatchIsLostTheNextShowStepEndsTheRhythmForGood) {
    Range r;
    r.enemyVehicle(100);
    r.mine.shouldShow = true;
    r.game.advance(1.25f);  // shots at 0 and 1, flash shown
    ASSERT_EQ(r.healthLines(), 2u);
    GameConstants::isDead = true;
    r.game.advance(1);
    EXPECT_FALSE(r.mine.muzzleFire->activeSelf());
    EXPECT_FALSE(r.mine.isInvoking());
    GameConstants::isDead = false;
    r.game.advance(3);
    EXPECT_EQ(r.healthLines(), 2u) << "whatever shouldShow and isDead say later";
    EXPECT_FALSE(r.mine.muzzleFire->activeSelf());
}

TEST(MuzzleFire, AGunOnAnInactiveObjectNeitherFlashesNorFiresButKeepsItsRhythm) {
    Range r;
    r.enemyVehicle(100);
    GameObject& holder = r.scene().create("Removed soldier");
    r.mine.transform().setParent(&holder.transform());
    r.mine.shouldShow = true;
    r.game.frame();
    ASSERT_EQ(r.healthLines(), 1u);
    holder.setActive(false);  // as a dead soldier's removal does, its zone still asking for fire
    r.game.advance(3);
    EXPECT_EQ(r.healthLines(), 1u);
    EXPECT_FALSE(r.mine.muzzleFire->activeSelf());
    EXPECT_TRUE(r.mine.isInvoking());
    EXPECT_EQ(r.warnings(), 0u);
    holder.setActive(true);
    r.game.advance(1);
    EXPECT_EQ(r.healthLines(), 2u) << "back in the scene it fires again";
}

TEST(MuzzleFire, AnEnemyWithoutAZoneIsOnlyPushedAndReportedOnce) {
    Range r;
    GameObject& stray = r.scene().create("Stray", {.position = {0, 0, 10}, .tag = "Enemy"});
    stray.add<engine::BoxCollider>(Vec3(2));
    stray.add<engine::RigidBody>().setUseGravity(false);
    r.mine.hitForce = 1;  // barely moves, so every shot hits it
    r.mine.shouldShow = true;
    r.game.advance(2.5f);
    EXPECT_EQ(r.healthLines(), 0u);
    EXPECT_EQ(r.warnings(), 1u);
    EXPECT_GT(stray.get<engine::RigidBody>()->velocity().z, 0.0f);
    EXPECT_TRUE(r.mine.isInvoking()) << "the rhythm goes on";
}

TEST(MuzzleFire, ATurningPartSpinsAfterAFiringShowStepAndSlowsDown) {
    Range r;
    GameObject& barrel = r.scene().create("Barrel", {.parent = r.mine.gameObject()});
    r.mine.TorqueObject = barrel;
    r.mine.TorqueSpeedAxis = {0, 0, 720};
    r.mine.shouldShow = true;
    r.game.frame();
    EXPECT_EQ(r.mine.torqueTemp, Vec3(0, 0, 720));
    r.game.advance(1.0f);  // the next show step turns it by torqueTemp x frame time
    EXPECT_GT(engine::angleBetween(barrel.transform().up(), engine::kUp), 5.0f);
}

}  // namespace
