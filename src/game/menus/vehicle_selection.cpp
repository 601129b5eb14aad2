/*
 * Keeps the browsed car in currentCar, apart from the game's activeCharacter. The next and
 * previous handlers change only that number, and update() brings models and name into line on the
 * following frame. Leaving through toLevelSelection() commits the choice; toMainMenu() drops it.
 */
#include "game/menus/vehicle_selection.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/state/game_constants.hpp"

void VehicleSelection::start() { currentCar = GameConstants::activeCharacter; }

void VehicleSelection::update() {
    // Any other number (a vehicle of the shop) leaves the display as it is.
    if (currentCar == 1) {
        largeCar->setActive(true);
        smallCar->setActive(false);
        carName->text = "Luxury Saloon";
    } else if (currentCar == 2) {
        largeCar->setActive(false);
        smallCar->setActive(true);
        carName->text = "HunchBack Coupe";
    }
}

void VehicleSelection::click() {
    if (engine::AudioSource* s = btnSound.get()) s->play();
}

void VehicleSelection::nextCar() {
    ++currentCar;
    // From 2 the step gives 3, which becomes 1; a shop vehicle such as 7 also lands on 1.
    if (currentCar > 2) currentCar = 1;
}

// No wrap: 1 stays 1 (and nothing goes below it).
void VehicleSelection::prevCar() { currentCar = std::max(1, currentCar - 1); }

void VehicleSelection::toLevelSelection() {
    GameConstants::activeCharacter = currentCar;
    click();
    engine::SceneManager::loadScene("LevelSelection");
}

void VehicleSelection::toMainMenu() {
    click();
    engine::SceneManager::loadScene("MainMenu");
}
