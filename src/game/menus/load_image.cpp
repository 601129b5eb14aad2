#include "game/menus/load_image.hpp"

#include "engine/ui/image.hpp"
#include "game/state/game_constants.hpp"

void LoadImage::activePlayerIcon() {
    // A number outside the array (never stored by the menus) changes nothing.
    const int entry = GameConstants::activeCharacter - 1;
    if (entry < 0 || entry >= int(playerIcon.size())) return;
    playerImage->sprite = playerIcon[entry];
}
