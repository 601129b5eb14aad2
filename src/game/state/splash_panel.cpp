/*
 * Waits in a suspended routine, so frames continue while the splash shows.
 */
#include "game/state/splash_panel.hpp"

#include "engine/core/scene.hpp"

engine::Routine SplashPanel::changeScene() {
    co_await engine::seconds(3);
    engine::SceneManager::loadScene(1);
}
