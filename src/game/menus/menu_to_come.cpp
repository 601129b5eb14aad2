/*
 * Logs the active scene's name, then leaves for the main menu at once.
 */
#include "game/menus/menu_to_come.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"

void MenuToCome::start() {
    engine::Debug::log("menu scene \"" + engine::SceneManager::activeScene().name() + "\" is not built yet: main menu");
    engine::SceneManager::loadScene("MainMenu");
}
