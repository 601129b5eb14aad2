/*
 * Turns its object about z on unscaled time, so it keeps spinning while game time is stopped.
 */
#include "content/menus/spin_ring.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace content::menus {

void SpinRing::update() {
    auto& t = transform();
    const engine::Vec3 e = t.localEulerAngles();
    // Wrapping at 360 keeps the angle small, so float precision holds however long it spins.
    t.setLocalEulerAngles({e.x, e.y, std::fmod(e.z + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f)});
}

}  // namespace content::menus
