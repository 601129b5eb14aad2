#pragma once
// The scene "MainMenu", the hub: writes the first-start progress and coin
// defaults, shows the coin balance every frame, leads to the mode selection
// through the advert-covered change (with the play-button interstitial),
// opens the store for rating and for more apps, and asks before quitting when
// the device's back key goes up (once the privacy panel is out of the way).
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

class MainMenu : public engine::Script {
public:
    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> exitPanel;  // inactive when the scene is built
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Text> coins;

    void toModeSelection();
    void showAd();
    void changeScene();
    void RateUs();
    void MoreApps();
    void toggleExitScreen(bool val);
    void YesExit();
    void NoResumePlay();

    // What a fresh install starts with.
    static constexpr int kStartingCoins = 500;

protected:
    void start() override;
    void update() override;      // the back key
    void lateUpdate() override;  // the coin display, after the frame's other work

private:
    void click();
};
