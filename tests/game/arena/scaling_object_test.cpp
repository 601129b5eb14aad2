// The pulsing prop over a few seconds of frames: which way it moves first,
// the sizes it turns at (factors of its own start scale) and that it keeps
// pulsing; equal bounds hold it still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.hpp"
#include "game/arena/scaling_object.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;

TEST(ScalingObject, PulsesBetweenItsBoundsStartingTheWayItsFirstFrameSays) {
    struct Case {
        const char* what;
        float startSize, minSize, maxSize;
        int firstMove;  // +1 grows, -1 shrinks, 0 stands
        float low, high;
    };
    const Case cases[] = {
        {"defaults: both steps fire in the first frame, so it grows at once", 1, 1, 1.2f, +1, 1, 1.2f},
        {"starting big it first shrinks to its base", 1.2f, 1, 1.2f, -1, 1, 1.2f},
        {"all bounds 1 hold it still", 1, 1, 1, 0, 1, 1},
        {"a wider range", 1, 1, 2, +1, 1, 2},
    };
    const Vec3 base{2, 1, 0.5f};
    for (const Case& c : cases) {
        test::Game game;
        auto& prop = game.scene().create("Prop", {.scale = base});
        auto& s = prop.add<arena::ScalingObject>();
        s.startSize = c.startSize;
        s.minSize = c.minSize;
        s.maxSize = c.maxSize;

        std::vector<float> factor;  // local scale over base, per frame
        for (int i = 0; i < 360; ++i) {
            game.frame();
            const Vec3 sc = prop.transform().localScale();
            EXPECT_NEAR(sc.y * base.x, sc.x * base.y, 1e-4f) << c.what << ": stays in proportion";
            factor.push_back(sc.y);
        }
        int firstMove = 0;
        for (float f : factor)
            if (std::abs(f - c.startSize) > 1e-4f) {
                firstMove = f > c.startSize ? 1 : -1;
                break;
            }
        EXPECT_EQ(firstMove, c.firstMove) << c.what;
        // The first frame only sets the target, so growth shows from the second one.
        if (c.firstMove > 0) {
            EXPECT_GT(factor[1], c.startSize) << c.what << ": no pause at the base size";
        }
        EXPECT_NEAR(*std::min_element(factor.begin(), factor.end()), c.low, 1e-4f) << c.what;
        EXPECT_NEAR(*std::max_element(factor.begin(), factor.end()), c.high, 1e-4f) << c.what;
        int turns = 0;
        for (std::size_t i = 2; i < factor.size(); ++i)
            if ((factor[i] - factor[i - 1]) * (factor[i - 1] - factor[i - 2]) < 0) ++turns;
        if (c.firstMove != 0) {
            EXPECT_GE(turns, 2) << c.what << ": keeps pulsing";
        }
        EXPECT_EQ(s.baseScale, base) << c.what;
    }
}

TEST(ScalingObject, MovesAtSpeedAlongTheLineToItsTarget) {
    test::Game game;
    auto& prop = game.scene().create("Prop");
    auto& s = prop.add<arena::ScalingObject>();
    s.maxSize = 3;
    s.speed = 0.6f;
    game.frame(0.1f);
    EXPECT_EQ(prop.transform().localScale(), Vec3(1)) << "the first frame only picks the target";
    game.frame(0.1f);
    // From (1,1,1) towards (3,3,3): 0.06 of length along the diagonal.
    const Vec3 moved = prop.transform().localScale() - Vec3(1);
    EXPECT_NEAR(glm::length(moved), 0.06f, 1e-4f);
    EXPECT_NEAR(moved.x, moved.z, 1e-6f);
    EXPECT_EQ(s.targetScale, Vec3(2)) << "one step up from the base";
}

}  // namespace
