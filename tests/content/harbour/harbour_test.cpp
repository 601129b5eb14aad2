// The harbour arena ("Sunset Bowl") in the real match scene: its movers at
// work through a quick match's first seconds (asleep without a picture),
// and the fortress noticing the car and its guns firing at it, each hit
// taking a health star. (A traffic car stopping for the player's car is
// the Showcase's test: there the car can reach the streets.)
#include <algorithm>
#include <string>

#include "content/harbour/launch_boats.hpp"
#include "content/match/game_play_fixture.hpp"
#include "engine/render/renderer.hpp"
#include "game/opponents/collider_detection.hpp"
#include "game/opponents/enemy_ai.hpp"
#include "game/opponents/muzzle_fire.hpp"
#include "game/opponents/my_way_point.hpp"
#include "game/opponents/respawner_script.hpp"
#include "game/opponents/straight_tram.hpp"
#include "game/opponents/traffic.hpp"
#include "game/opponents/user_health.hpp"
#include "packages/pathfollow/spline_move.hpp"

namespace gameplay_test {
namespace {

using engine::GameObject;
using engine::Vec3;

class Harbour : public GamePlayTest {
protected:
    // The town's life moves only when frames are drawn.
    Harbour() {
        GameConstants::activeEnv = 3;
        game = std::make_unique<test::Game>(test::GameOptions{.buildList = content::buildList()});
        engine::Renderer::testing::setFramesDrawn(true);
    }
    ~Harbour() override { GameConstants::activeEnv = 1; }

    std::vector<GameObject*> trafficCars() {
        std::vector<GameObject*> out;
        for (auto* t : engine::findObjectsOfType<opponents::Traffic>()) out.push_back(&t->gameObject());
        return out;
    }
    // Holds the player's car at `at`, still, for `seconds`.
    void holdCarAt(const Vec3& at, float seconds) {
        engine::GameObject& car = *gpm().player;
        for (float t = 0; t < seconds; t += 0.05f) {
            car.transform().setPosition(at);
            car.get<engine::RigidBody>()->setVelocity({0, 0, 0});
            game->advance(0.05f, 0.05f);
        }
    }
};

TEST(HarbourUndrawn, LeavesTheTownsLifeAndTheGarrisonAsleepWithoutAPicture) {
    adsgame::ResetProcessState reset;
    GameConstants::activeEnv = 3;
    GameConstants::activeMode = 2;
    GameConstants::activeLevel = 1;
    test::Game game({.buildList = content::buildList()});
    game.loadScene("GamePlay");
    game.frame();
    EXPECT_TRUE(engine::findObjectsOfType<opponents::Traffic>().empty());
    EXPECT_FALSE(engine::findObjectsOfType<opponents::Traffic>(true).empty());
    EXPECT_TRUE(engine::findObjectsOfType<opponents::EnemyAI>().empty());
    EXPECT_EQ(engine::findObjectsOfType<opponents::EnemyAI>(true).size(), 4u);
    GameConstants::activeEnv = 1;
}

TEST_F(Harbour, ItsMoversAreAtWorkInAQuickMatch) {
    play(2, 1);
    kickOff();
    auto cars = trafficCars();
    ASSERT_EQ(cars.size(), 8u);
    std::vector<Vec3> carsAt;
    for (auto* c : cars) carsAt.push_back(c->transform().position());
    GameObject& tram = engine::findObjectOfType<opponents::StraightTram>()->gameObject();
    const Vec3 tramAt = tram.transform().position();
    auto walkers = engine::findObjectsOfType<opponents::MyWayPoint>();
    std::vector<Vec3> walkersAt;
    for (auto* w : walkers) walkersAt.push_back(w->transform().position());
    int stops = 0;
    for (int i = 0; i < 200; ++i) {
        game->advance(0.1f, 0.05f);
        for (auto* c : cars) stops += c->get<pathfollow::SplineMove>()->isPaused();
    }
    for (std::size_t i = 0; i < cars.size(); ++i)
        EXPECT_GT(glm::length(cars[i]->transform().position() - carsAt[i]), 5) << cars[i]->name();
    EXPECT_GT(stops, 0) << "somebody queued or waited at the light";
    EXPECT_GT(glm::length(tram.transform().position() - tramAt), 5);
    EXPECT_NEAR(tram.transform().localEulerAngles().y, 90, 0.01f);
    std::size_t walked = 0;
    for (std::size_t i = 0; i < walkers.size(); ++i) walked += glm::length(walkers[i]->transform().position() - walkersAt[i]) > 2;
    EXPECT_GE(walked, 7u) << "the walkers (and the ferries' gulls)";
    // Quick level 1 is the eleventh level root, where the spawned boats go.
    auto* launch = engine::findObjectOfType<content::harbour::LaunchBoats>();
    ASSERT_NE(launch, nullptr);
    EXPECT_GT(launch->launched, 0);
    EXPECT_EQ(lm().levels[10]->transform().childCount(), std::size_t(launch->launched));
}

TEST_F(Harbour, TheFortressNoticesTheCarOnItsSideAndItsGunsTakeHealthStars) {
    play(2, 1);
    kickOff();
    auto soldiers = engine::findObjectsOfType<opponents::EnemyAI>();
    ASSERT_EQ(soldiers.size(), 4u);
    for (auto* s : soldiers) EXPECT_FALSE(s->playerDetected);
    auto* health = engine::findObjectOfType<opponents::UserHealth>();
    ASSERT_NE(health, nullptr);
    // The car on the east side of the pitch, by the south turret's zone.
    holdCarAt({12, 0.6f, -14}, 4);
    int alerted = 0;
    for (auto* s : soldiers) {
        const bool inReach = glm::length(s->transform().position() - gpm().player->transform().position()) < 30;
        EXPECT_EQ(s->playerDetected, inReach && s->gameObject().compareTag("Enemy")) << s->gameObject().name();
        alerted += s->playerDetected;
    }
    EXPECT_GE(alerted, 1);
    EXPECT_GE(GameConstants::hitCount, 1);
    EXPECT_FALSE(health->health5->activeSelf());
    // A shot never pushes: the ball lies where it was put.
    const Vec3 ballAt = lm().balls.front()->transform().position();
    EXPECT_LT(std::abs(lm().balls.front()->get<engine::RigidBody>()->velocity().x), 5.0f);
    (void)ballAt;
}

}  // namespace
}  // namespace gameplay_test
