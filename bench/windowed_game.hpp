#pragma once
// The game in a window for the GL benchmarks: the real build list, a hidden
// 1280x720 window without vsync (the offscreen driver under
// SDL_VIDEODRIVER=offscreen), the audio system a windowed run opens, and
// taps through the real input module and EventSystem.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_game.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/arena/dialog_script.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/state/game_constants.hpp"

namespace bench {

// Benchmarks of the GL path run on Mesa's software GL with no display and no sound.
inline void useOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

class WindowedGame {
public:
    // A fresh data dir under the temporary folder each time, so no saved
    // progress carries over from an earlier run.
    WindowedGame(const content::ContentOptions& content, const std::string& dataDirName, std::uint32_t seed = 1)
        : dataDir_((std::filesystem::temp_directory_path() / dataDirName).string()) {
        app_ = std::make_unique<engine::Application>(freshRun(content, dataDir_, seed, false));
        engine::PlayerPrefs::store();
    }
    ~WindowedGame() {
        app_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // False (the log's lines on stderr) when no GL window opens.
    bool open() {
        engine::WindowOptions w;
        w.width = 1280;
        w.height = 720;
        w.hidden = true;
        w.vsync = false;
        if (!renderer().openWindow(w)) {
            for (const engine::LogLine& l : engine::Debug::captured()) std::fprintf(stderr, "%s\n", l.text.c_str());
            return false;
        }
        app_->subsystem<engine::AudioSystem>();
        return true;
    }

    engine::Application& app() { return *app_; }
    engine::Renderer& renderer() { return app_->subsystem<engine::Renderer>(); }
    std::string glDescription() { return renderer().window()->glDescription(); }
    std::string sceneName() { return app_->activeScene().name(); }

    // One frame, finished by GL: the offscreen driver's swap does not wait for
    // the frame to be drawn, a real window's would.
    void frame(float seconds = 1.0f / 60) {
        app_->step(seconds);
        glFinish();
    }

    // Presses the centre of the active object `name` in one frame and
    // releases it at the start of the next (a button acts on the release);
    // the release's frame is left to the caller. False when it is not on screen.
    bool pressForNextFrame(const std::string& name, float seconds = 1.0f / 60) {
        engine::GameObject* g = engine::findByName(name);
        const auto* rt = g ? g->get<engine::RectTransform>() : nullptr;
        engine::Vec2 at;
        if (!rt || !rt->screenCenter(at)) return false;
        engine::Input::testing::touchBegin(kFinger, at);
        frame(seconds);
        engine::Input::testing::touchEnd(kFinger);
        return true;
    }

    // Dismisses the match's objective box, as the player's START would.
    static bool hideObjectiveBox() {
        auto* gpm = engine::findObjectOfType<match::GamePlayManager>();
        if (!gpm || !gpm->dialogScript) return false;
        gpm->dialogScript->hideObjBox();
        return true;
    }

private:
    static constexpr std::int64_t kFinger = 77;
    std::string dataDir_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace bench
