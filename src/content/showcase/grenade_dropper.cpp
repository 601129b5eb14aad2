/*
 * Copies the template on a repeating timer, first after one second; drop() activates the copy
 * because the template stays inactive.
 */
#include "content/showcase/grenade_dropper.hpp"

#include "engine/core/scene.hpp"

namespace content::showcase {

void GrenadeDropper::start() { invokeRepeating(&GrenadeDropper::drop, 1, period); }

void GrenadeDropper::drop() {
    engine::GameObject& copy = engine::instantiate(*grenade, transform().position(), transform().rotation());
    copy.setActive(true);
    ++dropped;
}

}  // namespace content::showcase
