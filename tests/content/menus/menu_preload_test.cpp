// The main menu's pictures drawn under the splash: with a window they are
// in the GL context before the menu's first frame; headless, nothing is
// drawn. Windowed cases run offscreen (SDL_VIDEODRIVER=offscreen under CTest).
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/menus/daily_reward_panel.hpp"
#include "content/menus/menu_art.hpp"
#include "content/menus/menu_preload.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"
#include "support/test_game.hpp"

namespace {

using content::menus::MenuIcon;

// No window is opened here, so there is no GL context to upload to, and the helper object must be
// gone within two frames.
TEST(MenuPreload, HeadlessRemovesItselfAtOnce) {
    test::Game game;
    content::menus::addMenuPreload(game.scene());
    game.frame();
    game.frame();
    EXPECT_EQ(game.scene().find("Menu preload"), nullptr);
}

// The window has to be open before the preload is added, since the preload does its work only with
// a GL context. A machine that cannot provide one skips the test instead of failing it.
TEST(MenuPreload, UploadsTheMainMenuPicturesOneAFrame) {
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
    content::menus::addMenuPreload(game.scene());
    // The check relies on this being the same shared sprite that the preload draws; a separate
    // copy would never become uploaded.
    const auto backdrop = content::menus::backdropSprite();
    game.frame();
    EXPECT_FALSE(backdrop->texture()->uploaded()) << "the first splash frame stays light";
    // The limit of 40 frames turns a preload that never finishes into a failure on the next line
    // instead of an endless loop.
    for (int i = 0; i < 40 && game.scene().find("Menu preload"); ++i) game.frame();
    EXPECT_EQ(game.scene().find("Menu preload"), nullptr);
    auto pictures = content::menus::dailyRewardPictures();
    for (const auto& s : {backdrop, content::menus::logoSprite(), content::menus::spinnerRingSprite(),
                          content::menus::menuIcon(MenuIcon::Settings), content::menus::menuIcon(MenuIcon::Close)})
        pictures.push_back(s);
    // Five pictures were added by the loop, so at least four must come from the daily reward
    // panel.
    EXPECT_GE(pictures.size(), 9u) << "tick, cross, gift and three prize cars";
    for (const auto& sprite : pictures) {
        ASSERT_TRUE(sprite && sprite->texture()) << (sprite ? sprite->name() : "null");
        EXPECT_TRUE(sprite->texture()->uploaded()) << sprite->name();
        // Once the texture is in the GL context, its copy of the pixels in main memory must have
        // been released.
        EXPECT_FALSE(sprite->texture()->hasPixels()) << sprite->name();
    }
}

}  // namespace
