/*
 * Leads from the weather menu to the match or back, raising the loading overlay before each scene
 * change. toGamePlay() uses the plain load, while LoadScreen() runs a routine that waits on an
 * asynchronous one.
 */
#include "game/menus/weather_selection.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

// The time scale is global, so a value set by an earlier scene would otherwise carry over.
void WeatherSelection::start() { engine::Time::setTimeScale(1); }

void WeatherSelection::click() {
    if (engine::AudioSource* s = btnSound.get()) s->play();
}

// The button's number is ignored.
void WeatherSelection::selectLevel(int) { toGamePlay(); }

void WeatherSelection::toGamePlay() {
    click();
    loading->setActive(true);
    engine::SceneManager::loadScene("GamePlay");
}

void WeatherSelection::toCharacterSelection() {
    click();
    loading->setActive(true);
    engine::SceneManager::loadScene("CharacterSelection");
}

void WeatherSelection::LoadScreen() { startRoutine(loadedScreen()); }

engine::Routine WeatherSelection::loadedScreen() {
    loading->setActive(true);
    async = engine::SceneManager::loadSceneAsync("GamePlay");
    async->allowSceneActivation = true;  // it takes over as soon as it is built
    while (!async->isDone()) co_await engine::nextFrame();
}
