/*
 * Fixes the centre once in start, then orbits it by a time-scaled angle each update.
 */
#include "game/arena/rotate_around.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace arena {

void RotateAround::start() {
    point = target->transform().position();
    transform().lookAt(point);
}

void RotateAround::update() {
    // With speedMod 10 this is 200 degrees a second, a full circle in 1.8 s at any frame rate.
    transform().rotateAround(point, engine::kUp, 20 * speedMod * engine::Time::deltaTime());
}

}  // namespace arena
