#pragma once
// The main menu's settings panel: graphics quality (six levels, the device
// profile until the player picks one), music and effects volume sliders and
// the on-screen control scheme. Every change is saved and applied at once
// (menus::PlayerSettings); the panel shows what is in force when it opens.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Slider;
class Text;
}  // namespace engine

class SettingsPanel : public engine::Script {
public:
    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> panel;  // inactive when the scene is built
    engine::Ref<engine::Text> qualityText;
    std::vector<engine::Ref<engine::GameObject>> qualityMarks;   // entry n lit while level n is in force
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    std::vector<engine::Ref<engine::GameObject>> controlsMarks;  // entry n lit while scheme n is chosen

    void openSettings();
    void closeSettings();
    void setQuality(int level);
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    void setControls(int scheme);

protected:
    void start() override;

private:
    void show();
};
