/*
 * Runs an endless lamp cycle: each step sets all four lamps and then schedules its successor kStep
 * later, so a full round takes 0.4 s. The chain keeps running even when lamps returns early for
 * want of lamps.
 */
#include "game/arena/siren_script.hpp"

#include "engine/core/game_object.hpp"

namespace arena {

void SirenScript::start() { first(); }

void SirenScript::first() {
    lamps({true, false, false, false});
    invoke(&SirenScript::second, kStep);
}

void SirenScript::second() {
    lamps({true, true, false, false});
    invoke(&SirenScript::third, kStep);
}

void SirenScript::third() {
    lamps({false, false, true, false});
    invoke(&SirenScript::fourth, kStep);
}

void SirenScript::fourth() {
    lamps({false, false, true, true});
    invoke(&SirenScript::first, kStep);
}

void SirenScript::lamps(std::array<bool, 4> on) {
    if (check_.tooShort(*this, "siren", siren.size(), 4)) return;
    for (std::size_t i = 0; i < 4; ++i) siren[i]->setActive(on[i]);
}

}  // namespace arena
