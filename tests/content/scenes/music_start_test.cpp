// The splash's tune: headless it plays from the first frame; with a window it
// is made on a worker thread, so the first frame does not wait for it, and
// plays once made.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "content/build_list.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"
#include "support/test_game.hpp"

namespace {

TEST(MusicStart, HeadlessTheTunePlaysFromTheFirstFrame) {
    test::Game game;
    engine::AudioSource& tune = *content::buildMusicObject(game.scene()).get<engine::AudioSource>();
    EXPECT_FALSE(tune.isPlaying()) << "not on awake any more";
    game.frame();
    EXPECT_TRUE(tune.isPlaying());
}

TEST(MusicStart, WithAWindowTheTuneIsMadeAsideAndPlaysOnceMade) {
    test::Game game;
    engine::WindowOptions w;
    w.width = 320;
    w.height = 180;
    w.hidden = true;
    w.vsync = false;
    if (!game.app().subsystem<engine::Renderer>().openWindow(w)) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no GL context (SDL_VIDEODRIVER=" << (driver ? driver : "unset") << ")";
    }
    engine::AudioSource& tune = *content::buildMusicObject(game.scene()).get<engine::AudioSource>();
    // The worker takes real time (more on a loaded machine under the
    // sanitizers), so frames wait for it in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!tune.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        game.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(tune.isPlaying());
    EXPECT_TRUE(tune.clip()->madeYet());
    EXPECT_TRUE(tune.loop());
}

}  // namespace
