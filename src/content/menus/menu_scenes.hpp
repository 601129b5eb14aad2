#pragma once
// Builders of the menu scenes from the main menu to the arena choice, and the
// pieces they share.
#include "content/content_options.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

class PrivacyPolicy;
class SettingsPanel;
namespace engine {
class AudioSource;
}

namespace content::menus {

void buildMainMenu(engine::Scene& scene, const ContentOptions& options);  // "MainMenu"
void buildModeSelection(engine::Scene& scene);                            // "ModeSelection"
void buildArenaSelection(engine::Scene& scene);                           // "ArenaSelection"

// The main menu's settings panel, inactive, and its controller. `policy`
// opens the privacy panel from it.
SettingsPanel& addSettingsPanel(engine::Scene& scene, engine::GameObject& canvas, engine::Ref<engine::AudioSource> click,
                                engine::Ref<PrivacyPolicy> policy);

}  // namespace content::menus
