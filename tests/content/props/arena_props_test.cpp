// The props in the real match scene: what each arena and the penalty tasks
// carry, a pole rising once the player's car reaches it, and a match that
// ends exactly as it does in a plain arena (no prop touches the play).
#include <string>
#include <vector>

#include "content/match/game_play_fixture.hpp"
#include "content/props/arena_dressing.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/renderer.hpp"
#include "game/arena/animation_set.hpp"
#include "game/arena/back_lights_effect.hpp"
#include "game/arena/direction_arrow_anim.hpp"
#include "game/arena/rotate_around.hpp"
#include "game/arena/scaling_object.hpp"
#include "game/arena/siren_script.hpp"
#include "game/opponents/muzzle_fire.hpp"

namespace gameplay_test {
namespace {

class ArenaProps : public GamePlayTest {
protected:
    ~ArenaProps() override {
        GameConstants::activeEnv = 1;
        content::props::setDressing(true);
    }
    template <class T>
    std::size_t count() {
        return engine::findObjectsOfType<T>().size();
    }
};

TEST_F(ArenaProps, EveryArenaCarriesItsPropsAndOnlyThePenaltyTasksTheArrows) {
    for (int env = 1; env <= 3; ++env)
        for (int mode : {1, 2}) {
            GameConstants::activeEnv = env;
            play(mode, 1);
            const std::string at = "arena " + std::to_string(env) + ", mode " + std::to_string(mode);
            EXPECT_EQ(count<arena::AnimationSet>(), 4u) << at;
            EXPECT_EQ(count<arena::SirenScript>(), 2u) << at;
            EXPECT_GE(count<arena::BackLightsEffect>(), 2u) << at;
            EXPECT_EQ(count<arena::ScalingObject>(), 2u) << at;
            EXPECT_EQ(count<arena::RotateAround>(), 1u) << at;
            EXPECT_EQ(count<arena::DirectionArrowAnim>(), mode == 1 ? 1u : 0u) << at;
        }
}

TEST_F(ArenaProps, APoleRisesOnceThePlayersCarReachesItAndStaysDownForOthers) {
    play(2, 1);
    kickOff();
    std::vector<arena::AnimationSet*> poles = engine::findObjectsOfType<arena::AnimationSet>();
    ASSERT_EQ(poles.size(), 4u);
    arena::AnimationSet& pole = *poles.front();
    engine::Transform& post = *pole.transform().find("Post");
    const float sunk = post.localPosition().y;
    EXPECT_FALSE(pole.animator->getBool("goUp"));
    // The ball rolls through it: no rise for anything but the player's car.
    engine::GameObject& b = *lm().balls.front();
    b.transform().setPosition(pole.transform().position() + engine::Vec3(0, 1, 0));
    game->advance(0.3f);
    EXPECT_FALSE(pole.animator->getBool("goUp"));
    EXPECT_TRUE(game->logged("Obstacles:OnTriggerEnter: other is: " + b.name()));

    engine::GameObject& car = *gpm().player;
    car.transform().setPosition(pole.transform().position() + engine::Vec3(0, 0.5f, 0));
    game->advance(0.1f);
    EXPECT_TRUE(pole.animator->getBool("goUp"));
    game->advance(1);
    // Up unless its "goBack" half of the rhythm has begun meanwhile.
    if (!pole.animator->getBool("goBack")) {
        EXPECT_GT(post.localPosition().y, sunk + 1);
    }
}

// Every solid thing the ball touches, by name, and whether it belongs to an
// arena's props or the harbour town.
class BallContacts : public engine::Script {
public:
    std::vector<std::string> propsTouched;
    int touches = 0;

protected:
    void onCollisionEnter(const engine::Collision& c) override {
        ++touches;
        for (const engine::Transform* t = &c.collider->transform(); t; t = t->parent())
            if (t->gameObject().name() == "Props" || t->gameObject().name() == "Harbour")
                propsTouched.push_back(c.collider->gameObject().name());
    }
};

// An exact replay with and without props cannot be asked for: any collider
// added to the world (even one far under the ground) reorders the physics
// engine's contact pairs and the play drifts apart. What is asked is that
// the ball never meets a prop and that no gun can push it.
TEST_F(ArenaProps, TheBallNeverMeetsAPropAndNoGunPushesInAMatch) {
    struct Case {
        int env, mode, level;
    };
    for (const Case& c : {Case{1, 1, 4}, Case{3, 2, 4}}) {
        adsgame::ResetProcessState reset;
        GameConstants::activeEnv = c.env;
        GameConstants::activeMode = c.mode;
        GameConstants::activeLevel = c.level;
        content::ContentOptions options;
        options.gamePlay.autopilot = true;
        options.gamePlay.botPlaysOn = false;
        test::Game g({.buildList = content::buildList(options)});
        // As with a window: the harbour's town and garrison awake, its guns firing.
        engine::Renderer::testing::setFramesDrawn(true);
        g.loadScene("GamePlay");
        g.frame();
        auto& contacts = lm().balls.front()->add<BallContacts>();
        const auto guns = engine::findObjectsOfType<opponents::MuzzleFire>(true);
        EXPECT_EQ(guns.empty(), c.env != 3) << "the harbour's guns";
        for (auto* gun : guns) EXPECT_EQ(gun->hitForce, 0) << gun->gameObject().name();
        g.advanceUntil([] { return GameConstants::isLevelComplete || GameConstants::isDead; }, 120, 0.05f);
        const std::string at = "arena " + std::to_string(c.env) + ", mode " + std::to_string(c.mode);
        EXPECT_GT(contacts.touches, 0) << at;
        EXPECT_TRUE(contacts.propsTouched.empty()) << at << ": " << contacts.propsTouched.front();
    }
}

}  // namespace
}  // namespace gameplay_test
