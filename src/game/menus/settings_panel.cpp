/*
 * Passes each control's event to PlayerSettings and then, for quality and controls, has show()
 * read the values back. The widgets therefore display what is in force, not what was asked for.
 */
#include "game/menus/settings_panel.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/services.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/player_settings.hpp"

using menus::PlayerSettings;

void SettingsPanel::start() {
    // Apply before show(), so the first display already matches the applied settings.
    PlayerSettings::applyStored();
    show();
}

void SettingsPanel::openSettings() {
    btnSound->play();
    show();
    panel->setActive(true);
}

void SettingsPanel::closeSettings() {
    btnSound->play();
    panel->setActive(false);
}

void SettingsPanel::setQuality(int level) {
    btnSound->play();
    PlayerSettings::setQuality(level);
    show();
}

// The volume handlers neither click nor call show(), since the slider already stands at the
// player's value.
void SettingsPanel::setMusicVolume(float volume) { PlayerSettings::setMusicVolume(volume); }

void SettingsPanel::setEffectsVolume(float volume) { PlayerSettings::setEffectsVolume(volume); }

void SettingsPanel::setControls(int scheme) {
    btnSound->play();
    PlayerSettings::setControls(scheme);
    show();
}

void SettingsPanel::show() {
    const int level = PlayerSettings::quality();
    // The level is used directly as an index, so quality() must stay within the range of names().
    qualityText->text = engine::QualitySettings::names()[std::size_t(level)];
    for (std::size_t i = 0; i < qualityMarks.size(); ++i) qualityMarks[i]->setActive(int(i) == level);
    // Without notifying: showing a value is not the player changing it.
    musicSlider->setValueWithoutNotify(PlayerSettings::musicVolume());
    effectsSlider->setValueWithoutNotify(PlayerSettings::effectsVolume());
    const int scheme = PlayerSettings::controls();
    for (std::size_t i = 0; i < controlsMarks.size(); ++i) controlsMarks[i]->setActive(int(i) == scheme);
}
