/*
 * Stores the picked arena, then runs a timed chain to the level selection: the loading object and
 * the ad rectangle go up, the interstitial is asked for 1.5 s later, and the scene changes 1.5 s
 * after that. The other two exits play the click and load at once.
 */
#include "game/menus/arena_selection.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"

void ArenaSelection::start() { engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeLeft); }

void ArenaSelection::selectArenaTrack(int val) {
    GameConstants::activeEnv = val;
    toLevelSeletion();
}

void ArenaSelection::toLevelSeletion() {
    btnSound->play();
    loading->setActive(true);
    KorviAdHandler::showMREC();
    invoke(&ArenaSelection::showAd, 1.5f);
}

void ArenaSelection::showAd() {
    KorviAdHandler::showPlayButtonInterstitial();
    invoke(&ArenaSelection::changeScene, 1.5f);
}

void ArenaSelection::changeScene() {
    // Hidden before the load, since no later step of the chain would take the rectangle down.
    KorviAdHandler::hideMREC();
    engine::SceneManager::loadScene("LevelSelection");
}

void ArenaSelection::toModeSelection() {
    btnSound->play();
    engine::SceneManager::loadScene("ModeSelection");
}

void ArenaSelection::toMainMenu() {
    btnSound->play();
    engine::SceneManager::loadScene("MainMenu");
}
