/*
 * Brings the stored player settings into force once, at scene start.
 */
#include "game/menus/apply_saved_settings.hpp"

#include "game/menus/player_settings.hpp"

void ApplySavedSettings::start() { menus::PlayerSettings::applyStored(); }
