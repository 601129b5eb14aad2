#pragma once
// The scene "ArenaSelection": the player picks the arena of the chosen
// mode's matches (GameConstants::activeEnv, counted from 1 in the match's
// arena order) and goes on to the level selection through the advert-covered
// change with the play-button interstitial; back buttons load at once.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class ArenaSelection : public engine::Script {
public:
    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> loading;

    void selectArenaTrack(int val);
    void toLevelSeletion();
    void showAd();
    void changeScene();
    void toModeSelection();
    void toMainMenu();

protected:
    void start() override;
};
