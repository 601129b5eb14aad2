/*
 * Keeps the quality level, two volumes and the control scheme in the stored preferences and passes
 * them on to the engine and the vehicle package. Reads and writes go through the same clamps, so a
 * value out of range is corrected on the way out as well as on the way in. Each setter clamps,
 * stores and applies in one call, and applyStored applies again what an earlier session left.
 */
#include "game/menus/player_settings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/services.hpp"
#include "engine/storage/player_prefs.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace menus {
namespace {

using engine::PlayerPrefs;
using engine::QualitySettings;

// Levels count from 0, so the highest is one below the count.
int clampQuality(int level) { return std::clamp(level, 0, QualitySettings::kLevelCount - 1); }
// NaN has no order and must not reach std::clamp; it and the infinities become full volume.
// Otherwise 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
// Any number other than SteeringWheel becomes Buttons, so a further scheme would need its own case
// here and in applyControls.
int clampControls(int c) { return c == PlayerSettings::SteeringWheel ? c : PlayerSettings::Buttons; }

void applyQuality(int level) {
    // A level already in force is not set again.
    if (QualitySettings::getQualityLevel() != level) QualitySettings::setQualityLevel(level, true);
}

void applyControls(int scheme) {
    vehicle::VehicleSettings::setMobileController(scheme == PlayerSettings::SteeringWheel
                                                      ? vehicle::MobileController::SteeringWheel
                                                      : vehicle::MobileController::TouchScreen);
}

}  // namespace

// Without a stored choice this reports the level in force and stores nothing.
int PlayerSettings::quality() {
    return PlayerPrefs::hasKey(qualityKey) ? clampQuality(PlayerPrefs::getInt(qualityKey))
                                           : QualitySettings::getQualityLevel();
}
float PlayerSettings::musicVolume() { return clampVolume(PlayerPrefs::getFloat(musicVolumeKey, 1)); }
float PlayerSettings::effectsVolume() { return clampVolume(PlayerPrefs::getFloat(effectsVolumeKey, 1)); }
int PlayerSettings::controls() { return clampControls(PlayerPrefs::getInt(controlsKey, Buttons)); }

void PlayerSettings::setQuality(int level) {
    level = clampQuality(level);
    PlayerPrefs::setInt(qualityKey, level);
    applyQuality(level);
}

void PlayerSettings::setMusicVolume(float volume) {
    volume = clampVolume(volume);
    PlayerPrefs::setFloat(musicVolumeKey, volume);
    engine::AudioListener::setGroupVolume(engine::AudioGroup::Music, volume);
}

void PlayerSettings::setEffectsVolume(float volume) {
    volume = clampVolume(volume);
    PlayerPrefs::setFloat(effectsVolumeKey, volume);
    engine::AudioListener::setGroupVolume(engine::AudioGroup::Effects, volume);
}

void PlayerSettings::setControls(int scheme) {
    scheme = clampControls(scheme);
    PlayerPrefs::setInt(controlsKey, scheme);
    applyControls(scheme);
}

void PlayerSettings::applyStored() {
    // Each setting is applied only if its key exists. The getters fill in a default for a missing
    // key, and applying that would override what is in force, such as a group volume with 1.
    if (PlayerPrefs::hasKey(qualityKey)) applyQuality(quality());
    if (PlayerPrefs::hasKey(musicVolumeKey))
        engine::AudioListener::setGroupVolume(engine::AudioGroup::Music, musicVolume());
    if (PlayerPrefs::hasKey(effectsVolumeKey))
        engine::AudioListener::setGroupVolume(engine::AudioGroup::Effects, effectsVolume());
    if (PlayerPrefs::hasKey(controlsKey)) applyControls(controls());
}

}  // namespace menus
