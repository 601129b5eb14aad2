// The first match's one-off work under the splash: with a window, one
// unseen frame of an arena, a car and the ball, then nothing left behind;
// headless, nothing at all. Windowed cases run offscreen
// (SDL_VIDEODRIVER=offscreen under CTest).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/gameplay/match_sprites.hpp"
#include "content/match/match_preload.hpp"
#include "content/play/play_sprites.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"
#include "support/test_game.hpp"

namespace {

int brightest(const engine::ImageData& img) {
    int most = 0;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        most = std::max({most, int(img.rgba[i]), int(img.rgba[i + 1]), int(img.rgba[i + 2])});
    return most;
}

bool loggedUnseenDraws() {
    for (const engine::LogLine& l : engine::Debug::captured())
        if (l.text.rfind("match preload: ", 0) == 0 && l.text.find(" draws unseen") != std::string::npos &&
            std::atoi(l.text.c_str() + 15) > 0)
            return true;
    return false;
}

TEST(MatchPreload, HeadlessRemovesItselfAtOnce) {
    test::Game game;
    content::addMatchPreload(game.scene());
    game.frame();
    game.frame();
    EXPECT_EQ(game.scene().find("Match preload"), nullptr);
    EXPECT_FALSE(engine::Debug::containsSubstring("match preload"));
}

TEST(MatchPreload, DrawsUnseenThenLeavesNothingBehind) {
    test::Game game;
    auto& renderer = game.app().subsystem<engine::Renderer>();
    engine::WindowOptions w;
    w.width = 320;
    w.height = 180;
    w.hidden = true;
    w.vsync = false;
    if (!renderer.openWindow(w)) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no GL context (SDL_VIDEODRIVER=" << (driver ? driver : "unset") << ")";
    }
    content::addMatchPreload(game.scene());
    // Every frame the player sees stays the empty splash's black.
    for (int i = 0; i < 8; ++i) {
        const std::string path = test::artifactPath("match_preload_frame" + std::to_string(i) + ".png");
        renderer.requestScreenshot(path);
        game.frame();
        const auto shown = engine::ImageFile::load(path);
        ASSERT_TRUE(shown) << path;
        EXPECT_LE(brightest(*shown), 8) << "frame " << i << " showed the preload's view";
    }
    EXPECT_TRUE(loggedUnseenDraws());
    EXPECT_EQ(game.scene().find("Match preload"), nullptr);
    // The screen's pictures are in the GL context, their CPU copies let go.
    for (const auto& sprite : {content::gameplay::goalLettering(), content::gameplay::countdownLettering(0),
                               content::gameplay::matchIcon(content::gameplay::MatchIcon::Home),
                               content::gameplay::minimapPitchSprite(), content::play::iconSprite(art::Icon::Pause)}) {
        ASSERT_TRUE(sprite && sprite->texture()) << sprite->name();
        EXPECT_TRUE(sprite->texture()->uploaded()) << sprite->name();
        EXPECT_FALSE(sprite->texture()->hasPixels()) << sprite->name();
    }
    for (auto kind : {engine::RenderKind::Mesh, engine::RenderKind::Camera, engine::RenderKind::Light,
                      engine::RenderKind::Atmosphere})
        EXPECT_EQ(renderer.registry().count(kind), 0u) << "kind " << int(kind) << " left in the renderer";
}

}  // namespace
