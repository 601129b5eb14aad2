/*
 * Two steps schedule each other and pass opposite flags to show, which checks the lengths before
 * it touches a light.
 */
#include "game/arena/back_lights_effect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/light.hpp"

namespace arena {

void BackLightsEffect::start() { showFirstLight(); }

void BackLightsEffect::showFirstLight() {
    show(true);
    invoke(&BackLightsEffect::showSecondLight, frequency);
}

void BackLightsEffect::showSecondLight() {
    show(false);
    invoke(&BackLightsEffect::showFirstLight, frequency);
}

void BackLightsEffect::show(bool first) {
    // Both loops of indexing rely on this: 3 first and 2 second lights change nothing, while with
    // 2 and 3 the extra second light is left as it was.
    if (check_.tooShort(*this, "secondLights", secondLights.size(), firstLights.size())) return;
    for (std::size_t i = 0; i < firstLights.size(); ++i) {
        firstLights[i]->gameObject().setActive(first);
        secondLights[i]->gameObject().setActive(!first);
    }
}

}  // namespace arena
