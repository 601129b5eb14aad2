#pragma once
// Builders of the menu scenes between the arena choice and the match: the
// level selection, the vehicle shop, the environment selection and the side
// scene with its two cars.
#include "engine/core/scene.hpp"

namespace content::menus {

void buildLevelSelection(engine::Scene& scene);      // "LevelSelection"
void buildCharacterSelection(engine::Scene& scene);  // "CharacterSelection"
void buildWeatherSelection(engine::Scene& scene);    // "WeatherSelection"
void buildVehicleSelection(engine::Scene& scene);    // "VehicleSelection"

// What every one of these scenes brings so that it also runs on its own
// (started from the command line, or in a test): the ad manager and the
// background music, each giving way to a survivor of an earlier scene.
void addPersistentObjects(engine::Scene& scene);

// Marks a button as the one the device's back key presses (the front-most
// such button that can be reached is pressed), and returns it.
engine::GameObject& pressedByBackKey(engine::GameObject& button);
// Where the first arrow key or stick press puts the focus.
void focusFirst(engine::GameObject& button);

}  // namespace content::menus
