// The pole prop: the "goBack" rhythm in game time (standing still at time
// scale 0), and the trigger rule: a log line for every entering object, "goUp"
// only for a pole tagged "pole" reached by an object tagged "Player".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/arena/animation_set.hpp"
#include "game/state/game_tags.hpp"
#include "support/test_game.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// The tests read only the two bools, so one state with nullptr in place of a clip is enough.
std::shared_ptr<const engine::AnimatorController> poleController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->addBool("goUp").addBool("goBack").addState("down", nullptr);
    return c;
}

// Members are built in declaration order, so the game exists before the pole made in its scene,
// and the script is added before the body runs. The script therefore gets its animator in the
// body, before a test advances the game.
struct Pole {
    explicit Pole(const std::string& tag = "pole") {
        pole.setTag(tag);
        pole.add<engine::BoxCollider>(Vec3(2, 4, 2)).setIsTrigger(true);
        animator = &pole.add<engine::Animator>(poleController());
        script.animator = *animator;
    }
    // The time scale is set by a static call, not on this game, so it is put back here even when a
    // test ends early.
    ~Pole() { engine::Time::setTimeScale(1); }

    // A kinematic box that a test moves in and out of the pole's trigger.
    GameObject& car(const std::string& name, const std::string& tag) {
        // Starts 20 units off along x, clear of the trigger, so that creating the car is not
        // itself an entry.
        GameObject& c = game.scene().create(name, {.position = {20, 0, 0}, .tag = tag});
        c.add<engine::BoxCollider>(Vec3(1));
        c.add<engine::RigidBody>().setIsKinematic(true);
        return c;
    }
    // Time must pass both inside and outside: without the second advance the car would never be
    // seen to leave, and a repeated call would not count as a new entry.
    void driveThrough(GameObject& c) {
        c.transform().setPosition({0, 0, 0});
        game.advance(0.1f);
        c.transform().setPosition({20, 0, 0});
        game.advance(0.1f);
    }

    test::Game game;
    GameObject& pole = game.scene().create("Pole");
    arena::AnimationSet& script = pole.add<arena::AnimationSet>();
    engine::Animator* animator = nullptr;
};

TEST(AnimationSet, GoBackIsTrueForTimeSecondsThenFalseForAsLongInTurnAndFreezesAtTimeScaleZero) {
    Pole p;
    p.script.time = 1.5f;
    // Sampled in the middle of each half period.
    const bool expected[] = {false, true, false, true, false};
    p.game.advance(0.75f);
    for (bool e : expected) {
        EXPECT_EQ(p.animator->getBool("goBack"), e) << "at " << engine::Time::time();
        p.game.advance(1.5f);
    }
    const bool held = p.animator->getBool("goBack");
    engine::Time::setTimeScale(0);
    // At 8.25 s goBack is in a true half (7.5 to 9). A rhythm that ran on for these 5 s would be
    // at 13.25, in a false half, so the check below would notice.
    p.game.advance(5);
    EXPECT_EQ(p.animator->getBool("goBack"), held);
    engine::Time::setTimeScale(1);
    p.game.advance(1.5f);
    EXPECT_NE(p.animator->getBool("goBack"), held);
    EXPECT_FALSE(p.animator->getBool("goUp"));
}

TEST(AnimationSet, EveryEnteringObjectIsLoggedButOnlyAPlayerRaisesAPoleTaggedPole) {
    struct Case {
        const char* poleTag;
        const char* carTag;
        bool goUp;
    };
    // One row meets both tag conditions and each of the others breaks just one.
    const Case cases[] = {
        {"pole", "Player", true},
        {"pole", "Enemy", false},
        {"Untagged", "Player", false},
    };
    for (const Case& c : cases) {
        Pole p(c.poleTag);
        GameObject& car = p.car("Car 7", c.carTag);
        p.game.advance(0.1f);
        p.driveThrough(car);
        p.driveThrough(car);
        // Two passes give two lines whatever the tags are, since the line is logged before or
        // apart from the tag rule and names the object.
        EXPECT_EQ(p.game.loggedCount("Obstacles:OnTriggerEnter: other is: Car 7"), 2u) << c.poleTag << " " << c.carTag;
        EXPECT_EQ(p.animator->getBool("goUp"), c.goUp) << c.poleTag << " " << c.carTag;
    }
}

TEST(AnimationSet, GoUpStaysSetAfterThePlayerLeavesAndASecondPlayerChangesNothing) {
    Pole p;
    GameObject& first = p.car("First", "Player");
    GameObject& second = p.car("Second", "Player");
    p.game.advance(0.1f);
    p.driveThrough(first);
    ASSERT_TRUE(p.animator->getBool("goUp"));
    p.game.advance(10);
    EXPECT_TRUE(p.animator->getBool("goUp")) << "never set back";
    p.driveThrough(second);
    EXPECT_TRUE(p.animator->getBool("goUp"));
    // Shows that the second car really entered, so the unchanged goUp above means something.
    EXPECT_TRUE(p.game.logged("Obstacles:OnTriggerEnter: other is: Second"));
}

}  // namespace
