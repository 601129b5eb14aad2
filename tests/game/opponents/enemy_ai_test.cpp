// The foot soldier: detection by its sphere (by its own tag), facing the
// player with the close/far poses decided at `solider` metres, the first
// damage's two deaths with their order of effects, the count and log line
// of each death, damage while dead, removal 2.2 s later; and the forward
// ground probe.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/opponents/player_detect.hpp"
#include "soldier_fixture.hpp"

namespace {

using combat_test::Combat;
using combat_test::Soldier;
using combat_test::putPlayer;
using engine::GameObject;
using engine::Vec3;
using opponents::EnemyAI;

TEST(EnemyAI, ThePlayerEnteringTheSphereAlertsOnlyASoldierTaggedEnemyAndTheSphereFiresOnce) {
    struct Case {
        const char* tag;
        bool alerted;
        bool sphereFires;
    };
    const Case cases[] = {
        {"Enemy", true, true},
        {"EnemyCrouch", false, true},
        {"EnemyPosChanger", false, true},
        {"Untagged", false, false},
    };
    for (const Case& c : cases) {
        // A new Combat for each case: building and destroying it resets GameConstants, so neither
        // the scene nor the counters carry over to the next tag.
        Combat combat;
        Soldier s(combat, "Soldier", {0, 0, 0}, c.tag);
        combat.game.advance(0.1f);
        const engine::Quat facing = s.obj->transform().rotation();
        // The player still stands at its starting place 30 m away, so the sphere has not fired and
        // this call has to be ignored even by a soldier tagged Enemy.
        s.detection->fellowEnemyCalled();
        combat.game.advance(0.1f);
        EXPECT_FALSE(s.ai->playerDetected) << c.tag << ": a fellow's call before the sphere fired does nothing";

        // 12 m is inside the 15 m sphere but beyond the 10 m of solider, which is why an alerted
        // soldier is expected in the run pose and not in the shooting one.
        putPlayer(combat, {12, 0, 0});
        EXPECT_EQ(s.ai->playerDetected, c.alerted) << c.tag;
        EXPECT_EQ(s.animator->getBool("playerDetected"), c.alerted) << c.tag;
        EXPECT_EQ(s.detection->fellowEnemies, c.sphereFires) << c.tag;
        // The sphere switches itself off when it fires, which is what limits it to one alert.
        EXPECT_EQ(s.sphere->enabled(), !c.sphereFires) << c.tag;
        if (c.alerted) {
            EXPECT_LT(s.offFacing(), 0.5f) << c.tag;
            EXPECT_TRUE(s.rifleAt(s.ai->run)) << c.tag;
        } else {
            // A quaternion and its negative are the same rotation, hence the absolute value. Above
            // 0.9999 the soldier has turned by less than about 1.6 degrees.
            EXPECT_GT(std::abs(glm::dot(s.obj->transform().rotation(), facing)), 0.9999f) << c.tag << ": never turns";
        }
        // The same call again, now with the sphere fired for the first three tags. EnemyCrouch and
        // EnemyPosChanger still stay unaware, so it is the tag and not the sphere that holds them
        // back.
        s.detection->fellowEnemyCalled();
        combat.game.advance(0.1f);
        EXPECT_EQ(s.ai->playerDetected, c.alerted) << c.tag << ": only an Enemy answers a fellow's call";
    }
}

TEST(EnemyAI, AnEngagedSoldierAimsWithinSoliderMetresAndRunsFarther) {
    Combat combat;
    Soldier s(combat, "Soldier", {0, 0, 0});
    combat.game.advance(0.1f);
    putPlayer(combat, {0, 0, 14});  // inside the 15 m sphere, far
    ASSERT_TRUE(s.ai->playerDetected);
    EXPECT_FALSE(s.mover->isMoving()) << "an alerted soldier leaves its patrol";
    // Taken after the alert has ended the patrol, because the soldier may have walked before that.
    // The steps below are offsets from this point, which keeps their distances exact: {6, 0, 8} is
    // sqrt(36 + 64) = 10 m.
    const Vec3 stands = s.obj->transform().position();
    struct Step {
        Vec3 player;
        bool close;
    };
    // Exactly solider (10) counts as close.
    for (const Step st : {Step{{0, 0, 14}, false}, Step{{6, 0, 8}, true}, Step{{-10, 0, 0}, true},
                          Step{{0, 0, -10.5f}, false}, Step{{3, 2, 4}, true}}) {
        // Set again before each step, since a far step switches it off. Without this a close step
        // following a far one would find the gun off.
        s.gun->shouldShow = true;  // as its zone would
        putPlayer(combat, stands + st.player);
        const char* what = st.close ? "close" : "far";
        // The distance includes height: {3, 2, 4} gives sqrt(29), about 5.39 m, where the flat
        // distance would be 5 m.
        EXPECT_NEAR(s.ai->distance, glm::length(st.player), 1e-3f) << what;
        EXPECT_EQ(s.obj->transform().position(), stands) << what;
        EXPECT_EQ(s.animator->getBool("isClose"), st.close) << what;
        EXPECT_TRUE(s.rifleAt(st.close ? s.ai->shooting : s.ai->run)) << what;
        EXPECT_EQ(s.body->isKinematic(), st.close) << what;
        EXPECT_EQ(s.gun->shouldShow, st.close) << what << ": far switches the gun off";
        EXPECT_LT(s.offFacing(), 0.5f) << what;
        // Matters most for the last step, whose player is 2 m higher: the soldier must turn toward
        // it without tilting.
        EXPECT_NEAR(s.obj->transform().up().y, 1, 1e-4f) << what << ": stays upright";
    }
    EXPECT_EQ(s.agent->stoppingDistance, 10.0f);
}

TEST(EnemyAI, TheFirstDamageKillsWithANormalOrAHeadshotDeathByTheHealthLeft) {
    struct Case {
        int damage;
        int healthLeft;
        float barShows;
        bool headshot;
    };
    // Health starts at 100 and any first damage kills, even 0. What is left picks the death: 98
    // leaves 2, a normal one, while 99 leaves 1, a headshot. 150 takes the health to -50, but the
    // bar stops at its minimum of 0.
    const Case cases[] = {{0, 100, 100, false}, {98, 2, 2, false}, {99, 1, 1, true}, {150, -50, 0, true}};
    for (const Case& c : cases) {
        Combat combat;
        Soldier s(combat, "Soldier", {0, 0, 0});
        combat.game.advance(0.5f);
        // Without a patrol under way, the later check that the death stops the mover would prove
        // nothing.
        ASSERT_TRUE(s.mover->isMoving());
        s.animator->setBool("isHit", true);  // as the hit animation content would
        s.gun->shouldShow = true;
        s.ai->Damage(c.damage);

        EXPECT_EQ(s.ai->currentHealth, c.healthLeft) << c.damage;
        EXPECT_EQ(s.ai->enemyHealthbar->value(), c.barShows) << c.damage;
        EXPECT_FALSE(s.ai->enemyHealthbar->gameObject().activeSelf()) << c.damage << ": shown, then hidden by the death";
        EXPECT_TRUE(s.ai->isDead && s.ai->oneTimeCheck) << c.damage;
        EXPECT_EQ(s.animator->getBool("isDead"), !c.headshot) << c.damage;
        EXPECT_EQ(s.animator->getBool("isHeadshot"), c.headshot) << c.damage;
        EXPECT_FALSE(s.gun->shouldShow) << c.damage;
        EXPECT_TRUE(s.marker->isHidden()) << c.damage;
        EXPECT_FALSE(s.mover->isMoving() || s.mover->enabled()) << c.damage;
        EXPECT_FALSE(s.obj->get<engine::BoxCollider>()->enabled() || s.sphere->enabled() || s.head->enabled()) << c.damage;
        EXPECT_FALSE(s.agent->enabled()) << c.damage;
        EXPECT_TRUE(s.body->isKinematic()) << c.damage;
        EXPECT_EQ(GameConstants::enemyDeadCount, 1) << c.damage;
        EXPECT_EQ(combat.game.loggedCount("EnemyDeath1"), 1u) << c.damage;
        EXPECT_EQ(s.ai->isInvoking(&EnemyAI::headShotText), c.headshot) << c.damage;
        // Damage does not clear the flag at once; a delayed call does, so it must still be set
        // here and be gone at the 0.55 s check.
        EXPECT_TRUE(s.animator->getBool("isHit")) << c.damage;

        combat.game.advance(0.55f);
        EXPECT_FALSE(s.animator->getBool("isHit")) << c.damage << ": 0.5 s after the damage";
        EXPECT_TRUE(s.obj->activeSelf()) << c.damage << ": the body stays a while";
        // 0.55 + 1.7 = 2.25 s since the damage, just past the removal at 2.2 s.
        combat.game.advance(1.7f);
        EXPECT_FALSE(s.obj->activeSelf()) << c.damage << ": removed 2.2 s after the death";
    }
}

TEST(EnemyAI, ADamagedUnawareSoldierTakesTheAlertedPoseAtTheNextStepAndStaysDead) {
    Combat combat;
    Soldier s(combat, "Soldier", {0, 0, 0});
    combat.game.advance(0.1f);
    // The damage kills at once but only raises alertCheck; the next step uses it up and sets
    // playerDetected, even though the soldier is dead by then.
    s.ai->Damage(10);
    EXPECT_TRUE(s.ai->alertCheck);
    EXPECT_FALSE(s.ai->playerDetected);
    combat.game.advance(0.05f);
    EXPECT_FALSE(s.ai->alertCheck);
    EXPECT_TRUE(s.ai->playerDetected) << "the player never entered its sphere";
    EXPECT_TRUE(s.rifleAt(s.ai->run));
    EXPECT_FALSE(s.detection->enabled()) << "a dead soldier detects no more";
    s.gun->shouldShow = true;
    combat.game.advance(0.05f);
    EXPECT_FALSE(s.gun->shouldShow) << "every step keeps a dead soldier's gun off";
}

// Switches a gun on every frame, as a shooting zone with the player inside does.
class KeepFiring : public engine::Script {
public:
    // Has to be set before the first frame, because update() uses it without a check.
    engine::Ref<opponents::MuzzleFire> gun;

protected:
    void update() override { gun->shouldShow = true; }
};

TEST(EnemyAI, ADeadSoldierHoldsItsFireThoughItsZoneSwitchesItsGunOn) {
    Combat combat;
    Soldier s(combat, "Soldier", {0, 0, 0});
    combat.scene().create("Zone").add<KeepFiring>().gun = *s.gun;
    combat.game.advance(1.2f);
    // Guards the comparison below: a gun that had never fired would also show an unchanged
    // nextFire.
    ASSERT_GT(s.gun->nextFire, 0.0f) << "alive, it fires";
    s.ai->Damage(50);
    const float lastShot = s.gun->nextFire;
    // Kept under the 2.2 s removal, so the soldier's object is still active and the silence comes
    // from its being dead, not from its being gone.
    combat.game.advance(2.0f);
    EXPECT_EQ(s.gun->nextFire, lastShot);
    EXPECT_FALSE(s.gun->muzzleFire->activeSelf());
}

TEST(EnemyAI, DamageWhileDeadHurtsAgainButRunsNoSecondDeath) {
    Combat combat;
    Soldier s(combat, "Soldier", {0, 0, 0});
    combat.game.advance(0.1f);
    s.ai->Damage(40);
    ASSERT_EQ(GameConstants::enemyDeadCount, 1);
    combat.game.advance(1);
    s.ai->zombieHitSound->stop();
    s.ai->Damage(30);
    // 100 - 40 - 30: damage goes on counting down from what the first hit left.
    EXPECT_EQ(s.ai->currentHealth, 30);
    EXPECT_EQ(s.ai->enemyHealthbar->value(), 30);
    EXPECT_TRUE(s.ai->enemyHealthbar->gameObject().activeSelf()) << "shown again, no death hides it";
    EXPECT_TRUE(s.ai->isInvoking(&EnemyAI::notHitted));
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    EXPECT_EQ(combat.linesStartingWith("EnemyDeath"), 1u);
    // 1 + 1.3 = 2.3 s after the first death but only 1.3 s after the second damage, so a removal
    // timer restarted by that damage would leave the body standing here.
    combat.game.advance(1.3f);
    EXPECT_FALSE(s.obj->activeSelf()) << "removed on the first death's time";
}

TEST(EnemyAI, EachDeathCountsAndLogsTheNewCount) {
    Combat combat;
    Soldier first(combat, "First", {0, 0, 0});
    Soldier second(combat, "Second", {20, 0, 0});
    combat.game.advance(0.1f);
    // Leaves 0 health, so the two soldiers die by different deaths, yet both raise the same
    // counter and log its new value.
    first.ai->Damage(100);  // headshot
    second.ai->Damage(5);   // normal
    EXPECT_EQ(GameConstants::enemyDeadCount, 2);
    std::vector<std::string> deaths;
    for (const std::string& l : combat.game.infoLines())
        if (l.rfind("EnemyDeath", 0) == 0) deaths.push_back(l);
    EXPECT_EQ(deaths, (std::vector<std::string>{"EnemyDeath1", "EnemyDeath2"}));
}

TEST(PlayerDetect, ItsForwardRayNotesWhetherItMeetsTheGround) {
    if (!opponents::PlayerDetect::kProbes) GTEST_SKIP() << "a release build casts no probe";
    struct Case {
        const char* tag;
        float at;  // metres ahead
        bool something, ground;
    };
    // The slab is 4 m deep, so its near face is 2 m closer than its centre: the ray has to reach
    // 18 m and stop short of 58 m. The untagged slab shows that a hit alone does not count as
    // ground.
    for (const Case c : {Case{"ground", 20, true, true}, Case{"Untagged", 20, true, false}, Case{"ground", 60, false, false}}) {
        Combat combat;
        auto& probe = combat.scene().create("Soldier").add<opponents::PlayerDetect>();
        combat.scene().create("Slab", {.position = {0, 0, c.at}, .tag = c.tag}).add<engine::BoxCollider>(Vec3(4));
        combat.game.frame();
        EXPECT_EQ(probe.sawSomething(), c.something) << c.tag << " " << c.at;
        EXPECT_EQ(probe.sawGround(), c.ground) << c.tag << " " << c.at;
    }
}

}  // namespace
