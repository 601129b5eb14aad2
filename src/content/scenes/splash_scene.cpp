#include "content/build_list.hpp"
#include "game/state/bg_sound_controller.hpp"
#include "game/state/ram_status.hpp"
#include "game/state/splash_panel.hpp"

namespace content {

void buildSplash(engine::Scene& scene) {
    scene.create("SplashPanel").add<SplashPanel>();
    scene.create("RamStatus").add<RamStatus>();
    auto& music = scene.create("BgSound");
    music.add<BgSoundController>();
}

}  // namespace content
