/*
 * Reads the yaw back from the transform each frame, so turns made elsewhere survive.
 */
#include "game/opponents/straight_traffic.hpp"

#include "engine/core/transform.hpp"

namespace opponents {

void StraightTraffic::lateUpdate() {
    engine::Transform& t = transform();
    t.setLocalEulerAngles({0, t.localEulerAngles().y, 0});
}

}  // namespace opponents
