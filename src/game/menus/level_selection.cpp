/*
 * Opens or refuses a level by comparing its number with the progress stored for the active mode.
 * At scene start the lock markers of reached levels are hidden. A press goes through the mode's
 * own check to openOrNotice, which either starts the timed change to the vehicle shop or brings up
 * the locked notice. LoadScreen reaches the same shop by a background load instead.
 */
#include "game/menus/level_selection.hpp"

#include <algorithm>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/storage/player_prefs.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"

using GC = GameConstants;

namespace {
// Each mode keeps its progress under its own key, so levels reached in one mode open nothing in
// another.
const std::string* progressKey(int mode) {
    switch (mode) {
        case 1: return &GC::unlockedLevels;
        case 2: return &GC::unlockedLevels1;
        case 3: return &GC::unlockedLevels2;
        default: return nullptr;
    }
}
}  // namespace

int LevelSelection::unlockedLevel(int mode) {
    const std::string* key = progressKey(mode);
    if (!key) return 0;
    return std::max(1, engine::PlayerPrefs::getInt(*key, 1));
}

void LevelSelection::start() {
    checkLevelsAreLocked();
    engine::AudioListener::setPause(false);
    // The time scale is global, so a value left by an earlier scene would still hold here.
    engine::Time::setTimeScale(1);
}

void LevelSelection::click() {
    if (engine::AudioSource* s = btnSound.get()) s->play();
}

// With 3 unlocked, entries 0 to 2 lose their markers and the one over level 4 stays.
void LevelSelection::checkLevelsAreLocked() {
    const int unlocked = unlockedLevel(GC::activeMode);
    // 0 means no valid mode is chosen, and the markers stay as they are.
    if (unlocked == 0) return;
    // Markers are only ever hidden here: progress never goes down in a visit.
    for (std::size_t i = 0; i < locks.size(); ++i)
        if (int(i) < unlocked) locks[i]->setActive(false);
}

void LevelSelection::selectLevel(int num) {
    click();
    bool open = false;
    switch (GC::activeMode) {
        case 1: open = checkIfLocked(num); break;
        case 2: open = checkIfLocked1(num); break;
        case 3: open = checkIfLocked2(num); break;
        default: return;  // no mode, no level: the button only clicks
    }
    // The change begun by the test loads 3 s later, after this is stored.
    if (open) GC::activeLevel = num;
}

bool LevelSelection::openOrNotice(const std::string& key, int leveltoCheck) {
    // The level equal to the stored value is open: with 3 stored, 3 passes and 4 shows the notice.
    // The floor of 1 is the same as in unlockedLevel, so the markers and this test agree.
    if (std::max(1, engine::PlayerPrefs::getInt(key, 1)) < leveltoCheck) {
        lockedPanel->setActive(true);
        return false;
    }
    // The change is already under way when true is returned, so a caller must not start another.
    toCharacterSelection();
    return true;
}

bool LevelSelection::checkIfLocked(int leveltoCheck) { return openOrNotice(GC::unlockedLevels, leveltoCheck); }
bool LevelSelection::checkIfLocked1(int leveltoCheck) { return openOrNotice(GC::unlockedLevels1, leveltoCheck); }
bool LevelSelection::checkIfLocked2(int leveltoCheck) { return openOrNotice(GC::unlockedLevels2, leveltoCheck); }

void LevelSelection::toCharacterSelection() {
    click();
    loading->setActive(true);
    KorviAdHandler::showMREC();
    invoke(&LevelSelection::showAd, 1.5f);
}

// No interstitial on the way to the shop.
void LevelSelection::showAd() { invoke(&LevelSelection::changeScene, 1.5f); }

void LevelSelection::changeScene() {
    // The rectangle shown in toCharacterSelection comes down here, at the end of the chain.
    KorviAdHandler::hideMREC();
    engine::SceneManager::loadScene("CharacterSelection");
}

void LevelSelection::toGamePlay() {
    click();
    loading->setActive(true);
    engine::SceneManager::loadScene("GamePlay");
}

void LevelSelection::toVehicleSelection() {
    click();
    loading->setActive(true);
    engine::SceneManager::loadScene("VehicleSelection");
}

void LevelSelection::toArenaSelection() {
    click();
    engine::SceneManager::loadScene("ArenaSelection");
}

void LevelSelection::toMainMenu() {
    click();
    engine::SceneManager::loadScene("MainMenu");
}

void LevelSelection::LoadScreen() { startRoutine(loadedScreen()); }

// Looks once a frame whether the load is done. The shared pointer in async keeps the operation
// alive while the routine waits.
engine::Routine LevelSelection::loadedScreen() {
    loading->setActive(true);
    async = engine::SceneManager::loadSceneAsync("CharacterSelection");
    async->allowSceneActivation = true;  // it takes over as soon as it is built
    while (!async->isDone()) co_await engine::nextFrame();
}
