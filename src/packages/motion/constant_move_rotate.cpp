/*
 * Each update shifts and turns the object in its own axes by rate times frame time, leaving out a
 * zero rate.
 */
#include "packages/motion/constant_move_rotate.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace motion {

void ConstantMoveRotate::update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (move != engine::Vec3(0)) t.translate(move * dt, engine::Space::Self);
    if (rotate != engine::Vec3(0)) t.rotate(rotate * dt, engine::Space::Self);
}

}  // namespace motion
