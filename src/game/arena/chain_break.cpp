/*
 * Reacts to a joint break by setting a shared flag, which nothing here clears again.
 */
#include "game/arena/chain_break.hpp"

#include "engine/core/debug.hpp"
#include "game/arena/number_text.hpp"
#include "game/state/game_constants.hpp"

namespace arena {

void ChainBreak::onJointBreak(float val) {
    GameConstants::isLevelFail = true;
    engine::Debug::log("chain broke: " + numberText(val));
}

}  // namespace arena
