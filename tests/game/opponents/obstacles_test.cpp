// The shooting zone: which zone and visitor tags switch its gun on while the
// visitor stays and off (log "2", gun set straight) when it leaves; the
// vehicle's death with its wreck, once; the two match endings.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/text.hpp"
#include "game/monetization/ads_game_fixture.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/obstacles.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace {

using combat_test::Combat;
using engine::GameObject;
using engine::Vec3;
using opponents::MuzzleFire;
using opponents::Obstacles;

// The base Combat is built first and the members below get their default initialisers before the
// constructor body runs, so the body can already use scene(), zoneObj and weapon.
struct Zone : Combat {
    // A zone trigger at the origin whose gun sits on `weapon` or (gunOnChild) below it.
    Zone(const std::string& zoneTag, bool gunOnChild) {
        zoneObj.setTag(zoneTag);
        // Six metres is the full edge, so the trigger reaches 3 m from the origin on each axis: a
        // visitor at (2, 0, 1) is inside, one at (0, 0, -30) well outside.
        zoneObj.add<engine::BoxCollider>(Vec3(6)).setIsTrigger(true);
        zone.gpm = gpm;
        zone.weapon = weapon;
        // The gun may sit on the weapon itself or one level below it, so the zone's lookup has to
        // find it in both places.
        GameObject& holder = gunOnChild ? scene().create("Gun", {.parent = weapon}) : weapon;
        gun = &holder.add<MuzzleFire>();
        gun->muzzleFire = scene().create("Flash", {.parent = holder, .active = false});
    }
    GameObject& zoneObj = scene().create("Zone");
    Obstacles& zone = zoneObj.add<Obstacles>();
    // The 40 degree yaw is a start value that is neither straight nor facing the visitor, so
    // turning, setting straight and leaving alone can be told apart. The 2 m height means that
    // facing a visitor on the ground also takes pitch.
    GameObject& weapon = scene().create("Weapon", {.position = {0, 2, 0}, .rotation = {0, 40, 0}});
    MuzzleFire* gun = nullptr;
};

TEST(Obstacles, ItsOpponentStayingInsideSwitchesTheGunOnAndLeavingSwitchesItOff) {
    struct Case {
        const char* zoneTag;
        const char* visitorTag;
        bool gunOnChild;
        bool switches;
    };
    const Case cases[] = {
        {"enemyShooting", "Player", false, true},  {"enemyShooting", "Enemy", false, false},
        {"playerShooting", "Enemy", true, true},   {"playerShooting", "Enemy", false, true},
        {"playerShooting", "Player", true, false}, {"Untagged", "Player", false, false},
    };
    for (const Case& c : cases) {
        // A new zone and game for each pair, because a case changes the flag, the weapon's
        // rotation and the log.
        Zone z(c.zoneTag, c.gunOnChild);
        // The visitor is the match's player car when it is tagged so.
        GameObject& visitor = std::string(c.visitorTag) == "Player" ? z.player : z.mover("Visitor", c.visitorTag, {0, 0, -30});
        visitor.setTag(c.visitorTag);
        const std::string what = std::string(c.zoneTag) + " / " + c.visitorTag;
        z.game.advance(0.1f);
        visitor.transform().setPosition({2, 0, 1});
        z.game.advance(0.1f);
        EXPECT_EQ(z.gun->shouldShow, c.switches) << what;
        if (c.switches) {
            // Here (2, 0, 1) - (0, 2, 0) = (2, -2, 1), of length 3. A dot product above 0.999 with
            // that direction allows about 2.5 degrees of error.
            const Vec3 toVisitor = glm::normalize(Vec3(2, 0, 1) - Vec3(0, 2, 0));
            EXPECT_GT(glm::dot(z.weapon.transform().forward(), toVisitor), 0.999f) << what << ": faces it";
            // Clearing the flag by hand while the visitor stays put proves that each stay sets it,
            // not just the entry.
            z.gun->shouldShow = false;
            z.game.advance(0.1f);
            EXPECT_TRUE(z.gun->shouldShow) << what << ": on again at every stay";
        }
        visitor.transform().setPosition({0, 0, -30});
        z.game.advance(0.1f);
        EXPECT_FALSE(z.gun->shouldShow) << what;
        // The visitor has been inside for several steps by now, so a count of one ties the log
        // line to the exit and not to the stay.
        EXPECT_EQ(z.game.loggedCount("2"), c.switches ? 1u : 0u) << what;
        if (c.switches) {
            // The dot product with the identity is the cosine of half the turn, and its sign is
            // dropped because q and -q are the same rotation. The starting yaw of 40 would give
            // cos 20 = 0.94 and fail.
            EXPECT_GT(std::abs(glm::dot(z.weapon.transform().rotation(), engine::quatIdentity())), 0.9999f)
                << what << ": set straight";
        } else {
            EXPECT_NEAR(z.weapon.transform().eulerAngles().y, 40, 1e-3f) << what << ": left alone";
        }
    }
}

TEST(Obstacles, TheVehiclesDeathLeavesItsWreckWhereItStoodForThreeSecondsOnce) {
    Combat c;
    GameObject& car = c.scene().create("Enemy car", {.position = {5, 0, 5}, .rotation = {0, 90, 0}});
    vehicle::CarController::addTo(car);
    car.get<engine::RigidBody>()->setIsKinematic(true);
    GameObject& body = c.scene().create("Body", {.parent = car});
    // The zone sits two levels below the car, so its death has to climb past Body to reach the
    // object with the controller.
    auto& zone = c.scene().create("Zone", {.parent = body}).add<Obstacles>();
    GameObject& wreck = c.scene().create("Wreck", {.parent = car, .position = {0, 0, 2}, .active = false});
    zone.enemyDummy = wreck;
    c.game.frame();
    // Read in world space while the wreck is still a child: detaching must keep this place, not
    // the local offset (0, 0, 2).
    const Vec3 at = wreck.transform().position();

    zone.enemyDeath();
    EXPECT_EQ(wreck.transform().parent(), nullptr);
    EXPECT_NEAR(glm::length(wreck.transform().position() - at), 0, 1e-4f);
    EXPECT_TRUE(wreck.activeInHierarchy());
    EXPECT_FALSE(car.activeSelf()) << "the car controller's object, the zone's nearest such parent";
    EXPECT_TRUE(zone.oneTimeCheck);

    // The car is woken by hand so that a second death, if it did anything, would show by putting
    // it to sleep again.
    car.setActive(true);
    zone.enemyDeath();
    EXPECT_TRUE(car.activeSelf()) << "a second death does nothing";
    // The Ref turns empty once its object is destroyed, whereas the plain reference `wreck` must
    // not be touched after that.
    engine::Ref<GameObject> wreckRef = wreck;
    c.game.advance(2.9f);
    EXPECT_TRUE(wreckRef);
    // 2.9 s and then 3.1 s after the first death bracket the 3 s lifetime; the second call took no
    // game time and did not restart it.
    c.game.advance(0.2f);
    EXPECT_FALSE(wreckRef) << "gone 3 s after the death";
}

TEST(Obstacles, LevelFailAndCompleteShowTheMatchCanvasAndEndTheMatch) {
    for (bool fail : {true, false}) {
        // Declared ahead of the Combat, so it is constructed before the game and destroyed after
        // it, once per ending.
        adsgame::ResetProcessState resetAds;
        Combat c;
        c.scene().create("AdCalls").add<AdCalls>();
        // What the flow manager's two results show and hide.
        for (auto* field : {&c.gpm.speedTextObj, &c.gpm.offscreenObj, &c.gpm.levelFailPanel, &c.gpm.levelCompletePanel,
                            &c.gpm.fadeInImg, &c.gpm.rateUsPanel, &c.gpm.nextBtn, &c.gpm.skipBtn})
            *field = c.scene().create("panel", {.active = false});
        c.gpm.rewardedCoinText = c.scene().create("coins").add<engine::Text>();
        auto& zone = c.scene().create("Zone").add<Obstacles>();
        zone.gpm = c.gpm;
        c.game.frame();
        if (fail)
            zone.LevelFail();
        else
            zone.Complete();
        EXPECT_TRUE(c.mainCanvas.activeSelf()) << fail;
        // The two flags are static and each ending must set its own and leave the other false,
        // which is why both are checked on both passes.
        EXPECT_EQ(GameConstants::isDead, fail);
        EXPECT_EQ(GameConstants::isLevelComplete, !fail);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << fail;
    }
}

}  // namespace
