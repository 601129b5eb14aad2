#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "support/test_game.hpp"

namespace {

// Picture-only scripts ask whether frames are drawn: not headless, yes with
// a window, and yes where a test says so.
TEST(FramesDrawn, OnlyWithAWindowOrWhenATestSaysSo) {
    EXPECT_FALSE(engine::Renderer::framesDrawn());  // no Application
    {
        test::Game game;
        EXPECT_FALSE(engine::Renderer::framesDrawn());
        engine::Renderer::testing::setFramesDrawn(true);
        EXPECT_TRUE(engine::Renderer::framesDrawn());
    }
    test::Game game;
    EXPECT_FALSE(engine::Renderer::framesDrawn());  // a new run forgets what a test said
    if (engine::Renderer::current().openWindow({.width = 320, .height = 180, .hidden = true})) EXPECT_TRUE(engine::Renderer::framesDrawn());
}

}  // namespace
