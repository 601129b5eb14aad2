/*
 * Each update adds the frame's share of unscaled time to the local yaw and writes pitch and roll
 * back as read.
 */
#include "content/menus/turntable_spin.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace content::menus {

void TurntableSpin::update() {
    auto& t = transform();
    const engine::Vec3 e = t.localEulerAngles();
    // fmod keeps the yaw within one turn: 359.9 + 0.2 becomes 0.1.
    t.setLocalEulerAngles({e.x, std::fmod(e.y + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f), e.z});
}

}  // namespace content::menus
