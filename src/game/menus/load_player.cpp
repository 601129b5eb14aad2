#include "game/menus/load_player.hpp"

#include "engine/core/game_object.hpp"
#include "game/state/game_constants.hpp"

void LoadPlayer::loadObject() {
    // A number outside the array (never stored by the menus) shows nothing.
    const int entry = GameConstants::activeCharacter - 1;
    if (entry < 0 || entry >= int(objectToLoad.size())) return;
    objectToLoad[entry]->setActive(true);
}
