/*
 * Hides icon 6 - hitCount, so a count of 2 hides health4. Earlier icons are not revisited, so the
 * call belongs after each single hit; counts outside 1 to 5 change nothing.
 */
#include "game/opponents/user_health.hpp"

#include "engine/core/game_object.hpp"
#include "game/state/game_constants.hpp"

namespace opponents {

void UserHealth::changeHealth() {
    const engine::Ref<engine::GameObject>* icon = nullptr;
    switch (GameConstants::hitCount) {
        case 1: icon = &health5; break;
        case 2: icon = &health4; break;
        case 3: icon = &health3; break;
        case 4: icon = &health2; break;
        case 5: icon = &health1; break;
        default: return;
    }
    (*icon)->setActive(false);
}

}  // namespace opponents
