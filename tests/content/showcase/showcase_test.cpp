// The "Showcase" scene, headless: it holds every prop, soldier, gun, walker
// and traffic script; they run without a missing wire; the friendly turret
// wrecks the jeep, grenades go off among the crates, and running into a
// soldier kills it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/build_list.hpp"
#include "content/showcase/grenade_dropper.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/arena/animation_set.hpp"
#include "game/arena/back_lights_effect.hpp"
#include "game/arena/chain_break.hpp"
#include "game/arena/direction_arrow_anim.hpp"
#include "game/arena/rotate_around.hpp"
#include "game/arena/scaling_object.hpp"
#include "game/arena/siren_script.hpp"
#include "game/opponents/aim_script.hpp"
#include "game/opponents/collider_detection.hpp"
#include "game/opponents/enemy_ai.hpp"
#include "game/opponents/grenade.hpp"
#include "game/opponents/ik_handling.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/my_way_point.hpp"
#include "game/opponents/obstacles.hpp"
#include "game/opponents/player_detect.hpp"
#include "game/opponents/players_health.hpp"
#include "game/opponents/respawner_script.hpp"
#include "game/opponents/straight_traffic.hpp"
#include "game/opponents/straight_tram.hpp"
#include "game/opponents/traffic.hpp"
#include "game/opponents/user_health.hpp"
#include "game/state/game_constants.hpp"
#include "packages/pathfollow/spline_move.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

template <class T>
std::size_t count() {
    return engine::findObjectsOfType<T>(true).size();
}

// Member order matters here. `game` is built before the constructor body runs, so the constants
// are reset after the game exists but before the scene loads and its scripts can read them. The
// destructor body runs before `game` is torn down, so the second reset happens while the scene is
// still alive. The constants are global, and without that reset one test's kills or level failure
// would reach the next.
class Showcase : public ::testing::Test {
protected:
    Showcase() {
        GameConstants::resetToInitialValues();
        game.loadScene("Showcase");
        game.frame();
    }
    ~Showcase() override { GameConstants::resetToInitialValues(); }
    test::Game game{test::GameOptions{.buildList = content::buildList()}};
};

TEST_F(Showcase, HoldsEveryScriptOfThePropsSoldiersGunsAndTraffic) {
    struct Case {
        const char* what;
        std::size_t n;
    };
    const Case cases[] = {
        {"AnimationSet", count<arena::AnimationSet>()},         {"ChainBreak", count<arena::ChainBreak>()},
        {"ScalingObject", count<arena::ScalingObject>()},       {"RotateAround", count<arena::RotateAround>()},
        {"BackLightsEffect", count<arena::BackLightsEffect>()}, {"DirectionArrowAnim", count<arena::DirectionArrowAnim>()},
        {"SirenScript", count<arena::SirenScript>()},           {"EnemyAI", count<opponents::EnemyAI>()},
        {"ColliderDetection", count<opponents::ColliderDetection>()}, {"PlayerDetect", count<opponents::PlayerDetect>()},
        {"MuzzleFire", count<opponents::MuzzleFire>()},         {"Obstacles", count<opponents::Obstacles>()},
        {"Grenade", count<opponents::Grenade>()},               {"UserHealth", count<opponents::UserHealth>()},
        {"PlayersHealth", count<opponents::PlayersHealth>()},   {"IKHandling", count<opponents::IKHandling>()},
        {"AimScript", count<opponents::AimScript>()},           {"MyWayPoint", count<opponents::MyWayPoint>()},
        {"Traffic", count<opponents::Traffic>()},               {"StraightTraffic", count<opponents::StraightTraffic>()},
        {"StraightTram", count<opponents::StraightTram>()},     {"respawnerScript", count<opponents::respawnerScript>()},
    };
    // EXPECT rather than ASSERT, so one run names each script type that is absent instead of
    // stopping at the first.
    for (const Case& c : cases) EXPECT_GT(c.n, 0u) << c.what;
}

TEST_F(Showcase, TheTurretWrecksTheJeepAndGrenadesScatterTheCrates) {
    GameObject* jeep = game.scene().find("Enemy jeep");
    GameObject* crate = game.scene().find("Crate 4");
    ASSERT_NE(jeep, nullptr);
    ASSERT_NE(crate, nullptr);
    // Copied by value before time advances, because the distance check below needs the starting
    // point.
    const Vec3 crateAt = crate->transform().position();
    // Ten hits at one a second take about 10 s, which leaves the turret roughly 4 s to spare.
    game.advance(14, 1.0f / 30);
    EXPECT_FALSE(jeep->activeSelf()) << "ten hits at one a second";
    EXPECT_GE(engine::findObjectOfType<content::showcase::GrenadeDropper>()->dropped, 2);
    EXPECT_GT(glm::length(crate->transform().position() - crateAt), 0.5f);
}

TEST_F(Showcase, ATrafficCarStopsForThePlayersCarAndDrivesOnSixSecondsAfterItLeaves) {
    GameObject& player = *engine::findWithTag("Player");
    // The player's car held at `at` (its suspension may bob it in and out of
    // a trigger; the exact 6 s are the traffic script's own test).
    auto hold = [&](const Vec3& at, float seconds) {
        // Position and velocity are set again before each 0.05 s step, so gravity and collisions
        // have only one step to move the car. A hold of 2 s is about 40 such steps.
        for (float t = 0; t < seconds; t += 0.05f) {
            player.transform().setPosition(at);
            player.get<engine::RigidBody>()->setVelocity({0, 0, 0});
            game.advance(0.05f, 0.05f);
        }
    };
    game.advance(3);
    // The car with the most room round it, away from the quay road (where
    // the chained sign may lie), so nothing else stops it meanwhile.
    std::vector<GameObject*> cars;
    for (auto* t : engine::findObjectsOfType<opponents::Traffic>()) cars.push_back(&t->gameObject());
    GameObject* car = nullptr;
    float room = 0;
    // Picks the car whose nearest neighbour is farthest away. For cars in a row at 0, 10 and 30
    // the nearest distances are 10, 10 and 20, so the third wins. Cars beyond x = -20 cannot be
    // chosen but still count as neighbours in the inner loop.
    for (GameObject* c : cars) {
        if (c->transform().position().x < -20) continue;
        float nearest = 1e9f;
        for (GameObject* o : cars)
            if (o != c) nearest = std::min(nearest, glm::length(o->transform().position() - c->transform().position()));
        if (nearest > room) room = nearest, car = c;
    }
    ASSERT_NE(car, nullptr);
    auto& mover = *car->get<pathfollow::SplineMove>();
    // The car must be under way first, or the pause checked below could not be put down to the
    // player's car.
    ASSERT_TRUE(game.advanceUntil([&] { return mover.isMoving(); }, 30));
    // Worked out once, so the point stays put while the traffic car drives up to it. A car at the
    // origin with forward (0, 0, 1) gives (0, 0.6, 7).
    const Vec3 ahead = car->transform().position() + car->transform().forward() * 7.0f + Vec3(0, 0.6f, 0);
    hold(ahead, 2);
    EXPECT_TRUE(mover.isPaused());
    // Ties the pause to the player's car and not to some other obstacle.
    EXPECT_EQ(car->get<opponents::Traffic>()->otherObj.get(), &player);
    const Vec3 stoppedAt = car->transform().position();
    hold({0, 0.6f, -6}, 0.2f);  // back on the square
    // Still paused about 0.2 s after the way is clear: leaving does not release the car at once.
    EXPECT_TRUE(mover.isPaused());
    // With the 0.2 s hold, about 6.7 s have passed since the player's car left, so a 6 s wait
    // leaves some 0.7 s to cover more than 2 units.
    game.advance(6.5f);
    EXPECT_GT(glm::length(car->transform().position() - stoppedAt), 2) << "drives on within 6 s of the car leaving";
}

TEST_F(Showcase, TheFirstTrafficCarUnderTheQuaySignBreaksItsChain) {
    EXPECT_TRUE(game.advanceUntil([] { return GameConstants::isLevelFail; }, 40, 1.0f / 30));
    bool logged = false;
    // The failed level alone does not say why, so the log must also hold a line that starts with
    // the chain's message.
    for (const auto& l : engine::Debug::captured()) logged |= l.text.rfind("chain broke: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST_F(Showcase, RunningIntoASoldierKillsIt) {
    GameObject* soldier = game.scene().find("Squad soldier 0");
    ASSERT_NE(soldier, nullptr);
    GameObject& car = *engine::findWithTag("Player");
    const Vec3 at = soldier->transform().position();
    // Starts 6 units away on the -x side, turned to face +x. At 15 units a second the gap closes
    // in about 0.4 s, well within the 1 s advance, and each 1/60 s step moves the car only 0.25
    // units.
    car.transform().setPosition(at + Vec3(-6, 0.6f, 0));
    car.transform().setEulerAngles({0, 90, 0});
    car.get<engine::RigidBody>()->setVelocity({15, 0, 0});
    game.advance(1, 1.0f / 60);
    EXPECT_TRUE(soldier->get<opponents::EnemyAI>()->isDead);
    // Exactly one: this fails if a death is counted twice or a second soldier is hit.
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    // The death falls within the first second, so removal is due by 3.2 s at the latest, and this
    // advance reaches 3.5 s.
    game.advance(2.5f);
    EXPECT_FALSE(soldier->activeSelf()) << "removed 2.2 s after its death";
}

}  // namespace
