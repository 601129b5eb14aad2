#include "content/build_list.hpp"
#include "content/match/match_preload.hpp"
#include "content/menus/menu_preload.hpp"
#include "game/menus/apply_saved_settings.hpp"
#include "game/state/ram_status.hpp"
#include "game/state/splash_panel.hpp"

namespace content {

void buildSplash(engine::Scene& scene) {
    scene.create("SplashPanel").add<SplashPanel>();
    scene.create("RamStatus").add<RamStatus>();
    // After the device profile: the quality the player chose wins over it.
    scene.create("SavedSettings").add<ApplySavedSettings>();
    // The music plays on from here through every scene: the controller keeps
    // this object alive and removes the copies later scenes bring.
    buildMusicObject(scene);
    // The splash shows for seconds anyway: the first match's one-off work goes here.
    addMatchPreload(scene);
    // And the main menu's pictures, so its first frame does not paint them.
    menus::addMenuPreload(scene);
}

}  // namespace content
