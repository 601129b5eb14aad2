/*
 * Chooses between two car models once, in start(), so a later change of activeCharacter goes
 * unnoticed here.
 */
#include "game/menus/select_vehicle.hpp"

#include "engine/core/game_object.hpp"
#include "game/state/game_constants.hpp"

void SelectVehicle::start() {
    const bool large = GameConstants::activeCharacter == 1;
    largeCar->setActive(large);
    smallCar->setActive(!large);
}
