/*
 * Three steps form a ring through invoke, each handing its own index to light.
 */
#include "game/arena/direction_arrow_anim.hpp"

#include "engine/core/game_object.hpp"

namespace arena {

void DirectionArrowAnim::start() { one(); }

void DirectionArrowAnim::one() {
    light(0);
    invoke(&DirectionArrowAnim::two, interval);
}

void DirectionArrowAnim::two() {
    light(1);
    invoke(&DirectionArrowAnim::three, interval);
}

void DirectionArrowAnim::three() {
    light(2);
    invoke(&DirectionArrowAnim::one, interval);
}

void DirectionArrowAnim::light(int lit) {
    if (check_.tooShort(*this, "Arrows", Arrows.size(), 3)) return;
    // Setting all three each time means no step has to know which was lit before: light(1) gives
    // off, on, off.
    for (int i = 0; i < 3; ++i) Arrows[std::size_t(i)]->setActive(i == lit);
}

}  // namespace arena
