#pragma once
// The player's own settings from the main menu's settings panel: graphics
// quality, music and effects volume, and the on-screen control scheme. Each
// is saved under a key of its own and applied at once; applyStored() puts
// the saved ones in force at start-up, after the device's quality profile,
// so a quality the player chose wins over the profile. Values from the store
// are clamped to their range (a damaged or edited store cannot break them).
#include <string>

namespace menus {

struct PlayerSettings {
    static inline const std::string qualityKey = "settingsQuality";              // int 0..5
    static inline const std::string musicVolumeKey = "settingsMusicVolume";      // float 0..1
    static inline const std::string effectsVolumeKey = "settingsEffectsVolume";  // float 0..1
    static inline const std::string controlsKey = "settingsControls";            // int, see Controls

    // On-screen controls in a match: touch buttons or the steering wheel.
    enum Controls { Buttons = 0, SteeringWheel = 1 };

    // The level in force: the saved one, else the device profile's.
    static int quality();
    static float musicVolume();    // saved, else 1
    static float effectsVolume();  // saved, else 1
    static int controls();         // saved, else Buttons

    static void setQuality(int level);
    static void setMusicVolume(float volume);
    static void setEffectsVolume(float volume);
    static void setControls(int scheme);

    // Applies every saved setting; those never saved are left as they are.
    static void applyStored();
};

}  // namespace menus
