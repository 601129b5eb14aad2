#pragma once
// The scene "LevelSelection": ten level buttons of the chosen mode with a
// lock marker over each level not yet reached. An open level goes on to the
// vehicle shop through the advert-covered change (rectangle up 3 s, no
// interstitial); a locked one shows the locked notice and nothing else.
// Other buttons: straight to the match or the side scene, back to the arena
// selection or the main menu, and a background load of the shop.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AsyncOperation;
class AudioSource;
class GameObject;
}  // namespace engine

class LevelSelection : public engine::Script {
public:
    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> loading;               // never deactivated here
    std::vector<engine::Ref<engine::GameObject>> locks;    // entry 0 over level 1
    engine::Ref<engine::GameObject> lockedPanel;           // the scene's close button hides it
    std::shared_ptr<engine::AsyncOperation> async;         // set by loadedScreen

    void checkLevelsAreLocked();
    void selectLevel(int num);
    // True when the level is open (and the change to the shop has begun).
    bool checkIfLocked(int leveltoCheck);   // mode 1, "unlockedLevels"
    bool checkIfLocked1(int leveltoCheck);  // mode 2, "unlockedLevels1"
    bool checkIfLocked2(int leveltoCheck);  // mode 3, "unlockedLevels2"

    void toCharacterSelection();
    void showAd();
    void changeScene();
    void toGamePlay();
    void toVehicleSelection();
    void toArenaSelection();
    void toMainMenu();
    void LoadScreen();

    // The highest open level of a mode as this scene reads it: the stored
    // value (absent: 1), never below 1 so that a damaged store cannot lock
    // the first level. 0 for a mode outside 1..3.
    static int unlockedLevel(int mode);

protected:
    void start() override;

private:
    void click();
    bool openOrNotice(const std::string& key, int leveltoCheck);
    engine::Routine loadedScreen();
};
