/*
 * Stores the picked mode, then reaches the arena selection in two timed steps, with the loading
 * object and the ad rectangle up meanwhile. The way back to the main menu skips that chain.
 */
#include "game/menus/mode_selection.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/services.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"

void ModeSelection::start() { engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeLeft); }

void ModeSelection::selectMode(int val) {
    GameConstants::activeMode = val;
    toArenaSeletion();
}

void ModeSelection::toArenaSeletion() {
    btnSound->play();
    loading->setActive(true);
    KorviAdHandler::showMREC();
    invoke(&ModeSelection::showAd, 1.5f);
}

// Only a second wait: it keeps the rectangle up for 3 s in all.
void ModeSelection::showAd() { invoke(&ModeSelection::changeScene, 1.5f); }

void ModeSelection::changeScene() {
    KorviAdHandler::hideMREC();
    engine::SceneManager::loadScene("ArenaSelection");
}

void ModeSelection::toMainMenu() {
    btnSound->play();
    engine::SceneManager::loadScene("MainMenu");
}
