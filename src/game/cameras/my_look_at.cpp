/*
 * Aims afresh from the target's current position in each update.
 */
#include "game/cameras/my_look_at.hpp"

void MyLookAt::update() {
    if (engine::Transform* t = target.get()) transform().lookAt(t->position(), engine::kUp);
}
