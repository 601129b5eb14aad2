// One-shot tweens: a banner popping up, a countdown number, a panel fading.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "support/test_game.hpp"

using namespace engine;

namespace {

// Runs one-shot tweens on a UI rect with an Image and reads back its scale, position and alpha as
// game time is stepped by hand. The fixture builds a new game and rect for each test, so no tween
// carries over from one test to the next. A tween writes its start value at once and still shows
// it in the next frame; that is why the tests run one frame before they advance and compare
// values. The counter in the fixture records completion callbacks, which tells a tween that
// finished from one that was cancelled or replaced.
class Banner : public ::testing::Test {
protected:
    Banner() {
        auto& canvas = ui::createCanvas(game.scene(), "Canvas");
        banner = &ui::createRect(canvas, "Goal banner");
        image = &banner->add<Image>();
    }
    float scale() const { return banner->transform().localScale().x; }

    test::Game game;
    GameObject* banner = nullptr;
    Image* image = nullptr;
    int completed = 0;
};

TEST_F(Banner, MovesFromToInItsOwnTimeAndCompletesOnce) {
    struct Case {
        bool unscaledTime;
        float timeScale;
        bool moves;
    };
    // The second row is the one that must stand still: it follows scaled time while the time scale
    // is 0.
    const Case cases[] = {{false, 1, true}, {false, 0, false}, {true, 0, true}, {true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unscaled " << c.unscaledTime << " time scale " << c.timeScale);
        // All rows share one fixture, so the count of the row before has to be cleared.
        completed = 0;
        Time::setTimeScale(c.timeScale);
        Tween t = tween(*banner, AnimatedProperty::LocalScale, 0.0f, 2.0f, 0.4f,
                        {.unscaledTime = c.unscaledTime, .onComplete = [&] { ++completed; }});
        EXPECT_EQ(scale(), 0.0f) << "the from value at once";
        game.frame();
        EXPECT_EQ(scale(), 0.0f) << "and in the next frame";
        game.advance(0.2f);
        // 0.2 s of 0.4 s is half the way from 0 to 2, hence 1.0.
        EXPECT_NEAR(scale(), c.moves ? 1.0f : 0.0f, 0.01f);
        EXPECT_TRUE(t.isPlaying());
        game.advance(0.25f);
        EXPECT_EQ(scale(), c.moves ? 2.0f : 0.0f);
        // A frozen tween is still playing: it waits for time to run and has not ended.
        EXPECT_EQ(t.isPlaying(), !c.moves);
        // Long past the end, so a callback that ran a second time would show in the count.
        game.advance(0.5f);
        EXPECT_EQ(completed, c.moves ? 1 : 0);
        // The tween of the frozen row is still alive here and has to end before the next row
        // starts.
        t.cancel();
    }
}

TEST_F(Banner, EasesAndWaitsOutItsDelay) {
    tween(*banner, AnimatedProperty::AnchoredPosition, Vec2(0, -200), Vec2(0, 0), 0.4f,
          {.ease = Ease::OutQuad, .delay = 0.3f});
    game.frame();
    game.advance(0.25f);
    EXPECT_EQ(banner->get<RectTransform>()->anchoredPosition.y, -200.0f) << "still waiting";
    game.advance(0.25f);  // 0.2 s into the move: half the time, three quarters of the way
    // With OutQuad, half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, which leaves a quarter of
    // -200.
    EXPECT_NEAR(banner->get<RectTransform>()->anchoredPosition.y, -50.0f, 2.0f);
}

TEST_F(Banner, CancelAndTheTargetsDeathEndItQuietly) {
    Tween fade = tween(*banner, AnimatedProperty::Alpha, 1.0f, 0.0f, 1.0f, {.onComplete = [&] { ++completed; }});
    game.frame();
    game.advance(0.5f);
    fade.cancel();
    // Read after the cancel: the value stays where the fade stopped and jumps neither to the start
    // nor to the end.
    const float held = image->color.a;
    game.advance(1.0f);
    EXPECT_EQ(image->color.a, held);
    EXPECT_FALSE(fade.isPlaying());

    Tween pop = tween(*banner, AnimatedProperty::LocalScale, 0.0f, 1.0f, 1.0f, {.onComplete = [&] { ++completed; }});
    game.advance(0.3f);
    destroy(*banner);
    game.advance(1.0f);
    EXPECT_FALSE(pop.isPlaying());
    pop.complete();  // harmless on a dead tween
    // Both tweens share the counter, so 0 covers the cancel, the destroyed target and the late
    // complete() together.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(AnimationSystem::current().tweenCount(), 0u);
}

TEST_F(Banner, ANewerTweenOfTheSamePropertyReplacesTheOlderOnly) {
    Tween grow = tween(*banner, AnimatedProperty::LocalScale, 0.0f, 1.0f, 1.0f, {.onComplete = [&] { ++completed; }});
    Tween fade = tween(*banner, AnimatedProperty::Alpha, 1.0f, 0.0f, 0.6f);
    game.frame();
    game.advance(0.2f);
    // Same object and same property as grow, so grow ends here, while fade drives another property
    // and runs on.
    Tween shrink = tweenTo(*banner, AnimatedProperty::LocalScale, 0.0f, 0.2f);
    EXPECT_FALSE(grow.isPlaying());
    EXPECT_TRUE(fade.isPlaying());
    EXPECT_NEAR(scale(), 0.2f, 0.01f) << "tweenTo starts where the property is";
    game.frame();
    game.advance(0.5f);
    EXPECT_EQ(scale(), 0.0f);
    // Being replaced is not completing: the callback of grow is dropped.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(Banner, CompleteJumpsToTheEndAndOnCompleteMayChainTheNext) {
    // A countdown number: each pop ends by starting the next, three in all.
    int pops = 0;
    // The lambda refers to itself and to pops by reference, so both must outlive the tweens that
    // call it.
    std::function<void()> next = [&] {
        if (++pops < 3) tween(*banner, AnimatedProperty::LocalScale, 2.0f, 1.0f, 0.3f, {.onComplete = next});
    };
    Tween first = tween(*banner, AnimatedProperty::LocalScale, 2.0f, 1.0f, 0.3f, {.onComplete = next});
    // Runs the callback inside complete(): pops becomes 1 and the second tween has already written
    // its start value when the call returns.
    first.complete();
    EXPECT_EQ(pops, 1);
    EXPECT_EQ(scale(), 2.0f) << "the chained pop starts over";
    game.frame();
    // Room for the two remaining pops of 0.3 s; the third callback finds pops at 3 and starts
    // nothing.
    game.advance(1.0f);
    EXPECT_EQ(pops, 3);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(Banner, TweensWinOverAClipOnTheSameProperty) {
    auto clip = std::make_shared<AnimationClip>("pulse", WrapMode::Loop);
    clip->curve("", AnimatedProperty::LocalScale, {{0, 1.0f}, {1, 1.5f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("pulse", clip);
    banner->add<Animator>(controller);
    // Equal ends hold the scale at 3, a value outside the 1.0 to 1.5 of the clip, so anything else
    // would come from the Animator.
    tween(*banner, AnimatedProperty::LocalScale, 3.0f, 3.0f, 1.0f);
    game.advance(0.5f);
    EXPECT_EQ(scale(), 3.0f);
}

TEST_F(Banner, MistakesGiveNoTween) {
    auto& plain = game.scene().create("plain");  // no RectTransform, no Graphic
    Debug::clearCapture();
    Tween t = tween(plain, AnimatedProperty::Alpha, 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(Debug::containsSubstring("tween of alpha on \"plain\""));
    // A value type that does not fit the property throws, while a target without the needed
    // component logs a message and gives a handle that is not playing.
    EXPECT_THROW(tween(*banner, AnimatedProperty::SizeDelta, Vec3(1), Vec3(2), 1.0f), std::invalid_argument);
    EXPECT_EQ(AnimationSystem::current().tweenCount(), 0u);
}

}  // namespace
