#pragma once
// The scene "ModeSelection": the player picks the match mode (1 penalty,
// 2 quick, 3 tournament), stored in GameConstants::activeMode, and goes on to
// the arena selection through the advert-covered change without an
// interstitial; the back button returns to the main menu at once.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class ModeSelection : public engine::Script {
public:
    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> loading;

    void selectMode(int val);
    void toArenaSeletion();
    void showAd();
    void changeScene();
    void toMainMenu();

protected:
    void start() override;
};
