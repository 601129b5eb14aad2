// The Animator as the match uses it: the objective box's "complete"
// parameter between its grow-in and shrink-away states, UI and transform
// curves by child path, loops, events, triggers, exit times, rewinds.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"

using namespace engine;

namespace {

// Builds two states that the bool "complete" switches between, with one transition each way.
// Parameters and states are added first, because a transition that names an unknown one throws.
// The box overshoots to 1.08 at 0.25 s and settles at 1.0 at 0.35 s.
std::shared_ptr<AnimatorController> objectiveBoxController() {
    auto grow = std::make_shared<AnimationClip>("grow-in");
    // A key's ease shapes the segment that starts at it, so the last key needs none. The single
    // number is spread over all three axes, which scale() relies on.
    grow->curve("", AnimatedProperty::LocalScale, {{0, 0.0f, Ease::Smooth}, {0.25f, 1.08f, Ease::Smooth}, {0.35f, 1.0f}});
    auto shrink = std::make_shared<AnimationClip>("shrink-away");
    // Keys without an ease run in a straight line, so the box is at half size after 0.2 s.
    shrink->curve("", AnimatedProperty::LocalScale, {{0, 1.0f}, {0.4f, 0.0f}});
    auto c = std::make_shared<AnimatorController>();
    c->addBool("complete");
    c->addState("grow-in", grow).addState("shrink-away", shrink);
    c->addTransition("grow-in", "shrink-away").when("complete", true);
    c->addTransition("shrink-away", "grow-in").when("complete", false);
    return c;
}

// Gives each test a fresh game with one animated box on a canvas. The constructor runs no frame,
// so the tests choose when the animator first plays. box and animator point into the game's scene
// and are not owned here.
class ObjectiveBox : public ::testing::Test {
protected:
    ObjectiveBox() {
        auto& canvas = ui::createCanvas(game.scene(), "Canvas");
        box = &ui::createRect(canvas, "Objective box", {.size = {600, 200}});
        animator = &box->add<Animator>(objectiveBoxController());
    }
    // Exact comparison works because the clips give one number for all axes. Returning x alone
    // would otherwise hide a curve that scales the axes differently.
    float scale() const {
        const Vec3 s = box->transform().localScale();
        EXPECT_TRUE(s.x == s.y && s.y == s.z) << "uniform";
        return s.x;
    }

    test::Game game;
    GameObject* box = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ObjectiveBox, GrowsInWhileNotCompleteAndShrinksAwayOnceComplete) {
    // The frame that enters a state shows its start without moving on, so the advances below
    // measure time in the state: 0.25 s lands on the peak key and 0.1 s more on the last one.
    game.frame();
    EXPECT_TRUE(animator->isInState("grow-in"));
    EXPECT_EQ(scale(), 0.0f) << "the first frame shows the state's start";
    game.advance(0.25f);
    EXPECT_NEAR(scale(), 1.08f, 0.005f);
    game.advance(0.1f);
    EXPECT_NEAR(scale(), 1.0f, 1e-3f);
    game.advance(2.0f);
    EXPECT_EQ(scale(), 1.0f) << "held on the last frame";

    animator->setBool("complete", true);
    game.frame();
    EXPECT_TRUE(animator->isInState("shrink-away")) << "taken in the frame the parameter changed";
    EXPECT_EQ(scale(), 1.0f);
    // Half of the 0.4 s clip gives 0.5. The next 0.3 s runs past its end, where the scale must be
    // exactly 0.
    game.advance(0.2f);
    EXPECT_NEAR(scale(), 0.5f, 0.01f);
    game.advance(0.3f);
    EXPECT_EQ(scale(), 0.0f);

    animator->setBool("complete", false);
    game.frame();
    EXPECT_TRUE(animator->isInState("grow-in"));
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(ObjectiveBox, UnscaledTimeGrowsInWhileTheGameIsFrozen) {
    struct Case {
        Animator::UpdateMode mode;
        float timeScale;
        float scaleAfter;  // 0.35 s of real time
    };
    // At half speed 0.175 s of game time: 0.7 of the way to the 1.08 peak, smoothed.
    const Case cases[] = {{Animator::UpdateMode::Normal, 1, 1.0f},
                          {Animator::UpdateMode::Normal, 0, 0.0f},
                          {Animator::UpdateMode::Normal, 0.5f, 1.08f * 0.784f},
                          {Animator::UpdateMode::UnscaledTime, 0, 1.0f}};
    // All cases share one animator, so play() has to restart the state even when it is already in
    // it. For half speed, smoothing turns 0.7 into 0.7 * 0.7 * (3 - 2 * 0.7) = 0.784, and the
    // scale is about 0.847.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " time scale " << c.timeScale);
        animator->updateMode = c.mode;
        Time::setTimeScale(c.timeScale);
        animator->play("grow-in");
        game.frame();
        game.advance(0.35f);
        EXPECT_NEAR(scale(), c.scaleAfter, 0.01f);
    }
}

// Parameters are rewound when the object is deactivated, not when it comes back. That is why a
// value set while it is inactive survives and decides the state after the next activation.
TEST_F(ObjectiveBox, DeactivationRewindsButKeepsWhatIsSetWhileInactive) {
    game.frame();
    animator->setBool("complete", true);
    // Longer than the 0.4 s shrink clip, so the pose that must outlast the deactivation is scale
    // 0.
    game.advance(0.5f);
    ASSERT_TRUE(animator->isInState("shrink-away"));
    box->setActive(false);
    EXPECT_FALSE(animator->getBool("complete")) << "back to its initial value";
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_EQ(scale(), 0.0f) << "the object keeps its last pose";

    box->setActive(true);
    game.frame();
    EXPECT_TRUE(animator->isInState("grow-in"));
    game.advance(0.5f);
    box->setActive(false);
    animator->setBool("complete", true);
    box->setActive(true);
    game.frame();
    EXPECT_TRUE(animator->isInState("shrink-away"));
}

// The copy is taken halfway through the shrink, with "complete" true. It shares the controller but
// neither the parameters nor the playback: it begins in grow-in at scale 0 while the original
// stays in shrink-away.
TEST_F(ObjectiveBox, ACopySharesTheControllerAndStartsAfresh) {
    game.frame();
    animator->setBool("complete", true);
    game.advance(0.2f);
    GameObject& copy = instantiate(*box);
    game.frame();
    auto* a = copy.get<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller(), animator->controller());
    EXPECT_TRUE(a->isInState("grow-in"));
    EXPECT_FALSE(a->getBool("complete"));
    EXPECT_EQ(copy.transform().localScale().x, 0.0f);
    EXPECT_TRUE(animator->isInState("shrink-away"));
}

// Covers two ways of handling a wrong name. On a running animator it leaves a warning and changes
// nothing, so play goes on. While a controller is being built it throws std::invalid_argument.
TEST_F(ObjectiveBox, WrongNamesAreWarnedAtRunTimeAndRefusedWhileBuilding) {
    game.frame();
    // Empties the captured log, so the warnings found below come from the two wrong calls.
    Debug::clearCapture();
    animator->setBool("Complete", true);  // names are exact
    animator->play("grow in");
    game.advance(0.5f);
    EXPECT_TRUE(Debug::containsSubstring("no parameter \"Complete\""));
    EXPECT_TRUE(Debug::containsSubstring("no state \"grow in\""));
    EXPECT_FALSE(animator->getBool("complete"));
    EXPECT_TRUE(animator->isInState("grow-in"));

    AnimatorController c;
    // A state may have no clip at all; nullptr is accepted.
    c.addBool("complete").addState("a", nullptr);
    EXPECT_THROW(c.addTransition("a", "b"), std::invalid_argument);
    // State "a" exists here, so what is refused is the undeclared parameter "done".
    EXPECT_THROW(c.addTransition("a", "a").when("done"), std::invalid_argument);
    // Adding a parameter or state under a name already taken is refused too, not treated as a
    // replacement.
    EXPECT_THROW(c.addBool("complete"), std::invalid_argument);
    EXPECT_THROW(c.addState("a", nullptr), std::invalid_argument);
}

// A panel with a child "Panel" and a grandchild "Panel/Icon" image.
TEST(AnimatorClips, AnimateUiAndTransformPropertiesByChildPath) {
    test::Game game;
    auto& canvas = ui::createCanvas(game.scene(), "Canvas");
    auto& root = ui::createRect(canvas, "Banner");
    auto& panel = ui::createRect(root, "Panel");
    auto& icon = ui::createRect(panel, "Icon");
    icon.add<Image>();

    auto clip = std::make_shared<AnimationClip>("enter");
    // Paths start at the animator's own object: "" is Banner itself and "Panel/Icon" a grandchild.
    // The last two curves have nothing to act on, and the others must still play. The unchanged
    // root scale at the end shows that the missing path did not fall back to the root.
    clip->curve("", AnimatedProperty::AnchoredPosition, {{0, Vec2(0, 0)}, {1, Vec2(100, -50)}})
        .curve("Panel", AnimatedProperty::SizeDelta, {{0, Vec2(100, 100), Ease::Smooth}, {1, Vec2(200, 50)}})
        .curve("Panel", AnimatedProperty::LocalPosition, {{0, Vec3(0)}, {1, Vec3(4, 0, 0)}})
        .curve("Panel/Icon", AnimatedProperty::Alpha, {{0, 1.0f}, {1, 0.0f}})
        .curve("Panel/Icon", AnimatedProperty::LocalEulerAngles, {{0, Vec3(0)}, {1, Vec3(0, 0, 360)}})
        .curve("Panel", AnimatedProperty::Alpha, {{0, 0.5f}, {1, 0.5f}})  // no Graphic there: left out
        .curve("Missing/Child", AnimatedProperty::LocalScale, {{0, 2.0f}, {1, 3.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("enter", clip);
    root.add<Animator>(controller);

    game.frame();
    game.advance(0.25f);
    auto* rect = root.get<RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, 25, 0.1f);
    EXPECT_NEAR(rect->anchoredPosition.y, -12.5f, 0.1f);
    // Smoothing maps 0.25 to 0.15625, so the width is 100 + 100 * 0.15625 = 115.625 and the height
    // 100 - 50 * 0.15625 = 92.1875.
    const Vec2 size = panel.get<RectTransform>()->sizeDelta;
    EXPECT_NEAR(size.x, 115.625f, 0.2f) << "smoothed: 0.15625 of the way";
    EXPECT_NEAR(size.y, 92.1875f, 0.2f);
    EXPECT_NEAR(panel.transform().localPosition().x, 1, 0.01f);
    EXPECT_NEAR(icon.get<Image>()->color.a, 0.75f, 0.01f);
    // Angles are blended as numbers, so a quarter of 360 is 90 degrees. Blending rotations would
    // not turn at all, as 0 and 360 are the same one. The dot product is taken without its sign
    // because q and -q are the same rotation.
    const Quat expected = fromEuler({0, 0, 90});
    EXPECT_NEAR(std::abs(glm::dot(icon.transform().localRotation(), expected)), 1, 1e-4f);
    EXPECT_EQ(root.transform().localScale(), Vec3(1));
}

// After 1.25 s of a 1 s clip, the loop is 0.25 into its second pass at x = 2.5, while the hold
// stays at 10. normalizedTime() keeps counting past 1 in both.
TEST(AnimatorClips, LoopsStartOverAndHoldsStayOnTheLastFrame) {
    for (WrapMode wrap : {WrapMode::Hold, WrapMode::Loop}) {
        test::Game game;
        auto clip = std::make_shared<AnimationClip>("slide", wrap);
        clip->curve("", AnimatedProperty::LocalPosition, {{0, Vec3(0)}, {1, Vec3(10, 0, 0)}});
        auto controller = std::make_shared<AnimatorController>();
        controller->addState("slide", clip);
        auto& obj = game.scene().create("slider");
        auto& a = obj.add<Animator>(controller);
        game.frame();
        game.advance(1.25f);
        EXPECT_NEAR(obj.transform().localPosition().x, wrap == WrapMode::Loop ? 2.5f : 10.0f, 0.05f);
        EXPECT_NEAR(a.normalizedTime(), 1.25f, 0.01f);
    }
}

// The event at 0 runs in the very first frame and again when the loop starts over. A further 1.2 s
// passes 0.5 and 1.0 but not 1.5, hence one "half" and a second "start". The pose is applied
// before the event runs, so x is near 5 halfway.
TEST(AnimatorClips, EventsRunWhenPlaybackPassesThemEveryLoopSeeingThePose) {
    test::Game game;
    std::vector<std::string> heard;
    float xAtHalf = -1;
    auto clip = std::make_shared<AnimationClip>("spin", WrapMode::Loop);
    clip->curve("", AnimatedProperty::LocalPosition, {{0, Vec3(0)}, {1, Vec3(10, 0, 0)}})
        .event(0.5f, [&](Animator& a) {
            heard.push_back("half");
            xAtHalf = a.transform().localPosition().x;
        })
        .event(0, [&](Animator&) { heard.push_back("start"); });
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("spin", clip);
    game.scene().create("wheel").add<Animator>(controller);
    game.frame();
    EXPECT_EQ(heard, std::vector<std::string>{"start"});
    game.advance(1.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "half", "start"}));
    EXPECT_NEAR(xAtHalf, 5, 0.2f);
}

TEST(AnimatorClips, AnEventThatHidesTheObjectEndsThePass) {
    test::Game game;
    std::vector<std::string> heard;
    auto clip = std::make_shared<AnimationClip>("flash");
    // "hide" and "after" share the time 0.3 and run in the order they were added. Once the first
    // has deactivated the object, neither "after" nor the later "end" may run, though the 1 s
    // advance covers both.
    clip->event(0.3f, [&](Animator& a) {
             heard.push_back("hide");
             a.gameObject().setActive(false);
         })
        .event(0.3f, [&](Animator&) { heard.push_back("after"); })
        .event(0.5f, [&](Animator&) { heard.push_back("end"); });
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("flash", clip);
    auto& obj = game.scene().create("light");
    obj.add<Animator>(controller);
    game.frame();
    game.advance(1.0f);
    EXPECT_EQ(heard, std::vector<std::string>{"hide"});
    EXPECT_FALSE(obj.activeSelf());
    // An inactive object's animator is no longer registered with the animation system.
    EXPECT_EQ(AnimationSystem::current().animatorCount(), 0u);
}

TEST(AnimatorStates, TriggersAreTakenOnceExitTimesWaitAndAnyStateCutsIn) {
    test::Game game;
    auto idle = std::make_shared<AnimationClip>("idle", WrapMode::Loop);
    // These clips have no keys, so their lengths are set by hand; the exit time below depends on
    // them.
    idle->setLength(1);
    auto kick = std::make_shared<AnimationClip>("kick");
    kick->setLength(0.5f);
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("kick").addBool("hurt");
    c->addState("idle", idle).addState("kick", kick).addState("hurt", nullptr);
    c->addTransition("idle", "kick").when("kick");
    // Exit time is a fraction of the clip, so 1 means the end of the 0.5 s kick. At 0.4 s the
    // state still waits; at 0.55 s it has gone back to idle.
    c->addTransition("kick", "idle").afterExitTime(1);
    c->addTransitionFromAnyState("hurt").when("hurt", true);
    c->addTransition("hurt", "idle").when("hurt", false);
    auto& a = game.scene().create("player").add<Animator>(c);
    game.frame();
    ASSERT_TRUE(a.isInState("idle"));

    a.setTrigger("kick");
    game.frame();
    EXPECT_TRUE(a.isInState("kick"));
    EXPECT_FALSE(a.getBool("kick")) << "taken by the transition";
    game.advance(0.4f);
    EXPECT_TRUE(a.isInState("kick")) << "waits for the clip's end";
    game.advance(0.15f);
    EXPECT_TRUE(a.isInState("idle"));
    game.advance(0.5f);
    EXPECT_TRUE(a.isInState("idle")) << "no trigger, no kick";

    a.setBool("hurt", true);
    game.frame();
    EXPECT_TRUE(a.isInState("hurt"));
    // "hurt" stays true all this time, so its any-state transition could be taken again in each
    // frame. A restart would keep stateTime() near 0.
    game.advance(0.5f);
    EXPECT_TRUE(a.isInState("hurt"));
    EXPECT_NEAR(a.stateTime(), 0.5f, 0.02f) << "an any-state transition does not restart its own state";
    a.setBool("hurt", false);
    game.frame();
    EXPECT_TRUE(a.isInState("idle"));
}

}  // namespace
