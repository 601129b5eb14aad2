// The soldier's movement and what hurts it in play: an engaged soldier runs
// at the player on its agent and halts within its close range, standing
// still once dead; the player's car running into it kills it, a hard hit
// with the headshot death, a touch not at all.
#include <gtest/gtest.h>

#include "game/opponents/enemy_chase.hpp"
#include "game/opponents/impact_damage.hpp"
#include "soldier_fixture.hpp"

namespace {

using combat_test::Combat;
using combat_test::Soldier;
using combat_test::putPlayer;
using engine::Vec3;

float flatDistance(const engine::GameObject& a, const engine::GameObject& b) {
    Vec3 d = a.transform().position() - b.transform().position();
    d.y = 0;
    return glm::length(d);
}

TEST(EnemyChase, AnEngagedSoldierRunsAtThePlayerAndHaltsWithinItsCloseRange) {
    Combat combat;
    Soldier s(combat, "Soldier", {0, 0, 0});
    s.obj->add<opponents::EnemyChase>();
    combat.game.advance(0.1f);
    putPlayer(combat, {0, 0, 14});
    ASSERT_TRUE(s.ai->playerDetected);
    combat.game.advance(1.0f);
    EXPECT_TRUE(s.agent->hasPath());
    EXPECT_LT(flatDistance(*s.obj, combat.player), 13.0f) << "on its way";
    combat.game.advance(3.0f);
    const float halted = flatDistance(*s.obj, combat.player);
    EXPECT_LE(halted, 10.0f);
    EXPECT_GT(halted, 8.5f) << "no closer than its range lets it";
    EXPECT_TRUE(s.animator->getBool("isClose"));

    putPlayer(combat, {0, 0, 30});  // drives off: the soldier follows
    combat.game.advance(2.0f);
    EXPECT_LT(flatDistance(*s.obj, combat.player), 29.0f);
    s.ai->Damage(10);
    combat.game.advance(0.1f);
    const Vec3 at = s.obj->transform().position();
    combat.game.advance(1.0f);
    EXPECT_LT(glm::length(s.obj->transform().position() - at), 1e-3f) << "a dead soldier stands still";
}

TEST(ImpactDamage, ThePlayersCarRunningIntoASoldierKillsItByTheSpeedOfTheHit) {
    struct Case {
        float speed;  // m/s of the car
        bool dies, headshot;
    };
    for (const Case c : {Case{1, false, false}, Case{6, true, false}, Case{15, true, true}}) {
        Combat combat;
        Soldier s(combat, "Soldier", {0, 0, 0}, "EnemyCrouch");  // not alerted by its sphere
        s.obj->add<opponents::ImpactDamage>();
        s.body->setMass(80);
        combat.player.get<engine::RigidBody>()->setIsKinematic(false);
        combat.player.get<engine::RigidBody>()->setUseGravity(false);
        combat.player.transform().setPosition({0, 1, -1.2f});  // 0.475 m short of the soldier
        combat.game.frame();
        combat.player.get<engine::RigidBody>()->setVelocity({0, 0, c.speed});
        combat.game.advance(1.0f);
        EXPECT_LT(combat.player.get<engine::RigidBody>()->velocity().z, c.speed / 2) << c.speed << ": it did hit";
        EXPECT_EQ(s.ai->isDead, c.dies) << c.speed;
        EXPECT_EQ(s.animator->getBool("isHeadshot"), c.headshot) << c.speed;
        EXPECT_EQ(GameConstants::enemyDeadCount, c.dies ? 1 : 0) << c.speed;
    }
}

}  // namespace
