// Easing curves and keyframe curves: the numbers every clip and tween rests on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animation_curve.hpp"
#include "engine/anim/easing.hpp"

using namespace engine;

namespace {

// Checks each curve at its ends, at two inner points and outside 0 to 1. The quarter point tells
// apart curves that share 0.5 at the middle, such as Linear and Smooth. InBack dips below 0 and
// OutBack rises above 1, so users of ease() must allow for results outside that range.
TEST(Easing, EveryCurveRunsFromZeroToOneThroughItsShape) {
    struct Case {
        Ease ease;
        float quarter, half;  // values at t = 0.25 and 0.5
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},        {Ease::Smooth, 0.15625f, 0.5f},     {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},    {Ease::InOutQuad, 0.125f, 0.5f},    {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f}, {Ease::InOutCubic, 0.0625f, 0.5f}, {Ease::InBack, -0.0641365f, -0.0876975f},
        {Ease::OutBack, 0.8174097f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_FLOAT_EQ(ease(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(ease(c.ease, 1), 1);
        EXPECT_NEAR(ease(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(ease(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_FLOAT_EQ(ease(c.ease, -3), 0) << "t is clamped";
        EXPECT_FLOAT_EQ(ease(c.ease, 7), 1);
    }
}

TEST(AnimationCurve, HoldsOutsideItsKeysAndEasesEachSegmentByItsFirstKey) {
    // Keys given out of order: the curve sorts them.
    const AnimationCurve c({{1.0f, 10.0f}, {0.0f, 0.0f, Ease::Smooth}, {2.0f, 0.0f}});
    const std::pair<float, float> samples[] = {{-1, 0},     {0, 0},      {0.25f, 1.5625f}, {0.5f, 5},
                                               {1.0f, 10}, {1.5f, 5},   {1.75f, 2.5f},    {9, 0}};
    // At 0.25 the first segment is smoothed: 10 * 0.15625 = 1.5625. The second starts at a key
    // without an ease and is straight, so 1.75 gives 2.5. Before the first key and after the last,
    // their values hold.
    for (auto [t, v] : samples) EXPECT_NEAR(c.evaluate(t).v.x, v, 1e-4f) << "at " << t;
    EXPECT_EQ(c.duration(), 2.0f);
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().evaluate(1).v.x, 0.0f);
}

TEST(AnimationClip, SpreadsOneNumberOverAPropertyAndRefusesOtherSizes) {
    AnimationClip clip("pop");
    // One number fits a property of any size, so 0.5 becomes (0.5, 0.5, 0.5). A vector must match
    // exactly.
    clip.curve("", AnimatedProperty::LocalScale, {{0, 0.5f}, {0.3f, Vec3(1, 2, 3)}});
    const AnimValue start = clip.tracks()[0].curve.evaluate(0);
    EXPECT_EQ(start.size, 3);
    EXPECT_EQ(start.xyz(), Vec3(0.5f));
    EXPECT_THROW(clip.curve("", AnimatedProperty::LocalScale, {{0, Vec2(1, 1)}}), std::invalid_argument);
    EXPECT_THROW(clip.curve("", AnimatedProperty::Alpha, {{0, Vec3(1)}}), std::invalid_argument);
    // Lies after the last key at 0.3, so the event sets the length until setLength() overrides it.
    clip.event(0.8f, [](Animator&) {});
    EXPECT_FLOAT_EQ(clip.length(), 0.8f) << "the latest key or event";
    clip.setLength(2);
    EXPECT_FLOAT_EQ(clip.length(), 2);
}

}  // namespace
