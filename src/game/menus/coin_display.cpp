/*
 * Reads the stored balance afresh each frame, so a purchase or prize shows without any
 * notification.
 */
#include "game/menus/coin_display.hpp"

#include "engine/storage/player_prefs.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/coin_format.hpp"
#include "game/state/game_constants.hpp"

void CoinDisplay::lateUpdate() {
    coins->text = menus::formatCoins(engine::PlayerPrefs::getInt(GameConstants::currency, 0));
}
