/*
 * The car's boostChanged event switches the flame object on and off, and update() stretches it
 * along its local z axis while it is active.
 */
#include "content/play/boost_flame.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"

namespace content::play {

void BoostFlame::start() {
    // The event brings only later changes, so the state at start is applied by hand.
    show(car && car->boosting());
    if (car) car->boostChanged().subscribe(*this, &BoostFlame::show);
}

void BoostFlame::show(bool boosting) {
    if (engine::GameObject* f = flame.get()) f->setActive(boosting);
}

void BoostFlame::update() {
    if (!engine::Renderer::framesDrawn()) return;  // nothing is drawn: nothing to move
    engine::GameObject* f = flame.get();
    if (!f || !f->activeSelf()) return;
    phase_ += engine::Time::deltaTime() * 31;
    // Two sines whose rates are not a simple multiple hide the repetition; the length stays
    // between 0.74 and 1.26.
    const float flicker = 1 + 0.18f * std::sin(phase_) + 0.08f * std::sin(phase_ * 2.7f);
    f->transform().setLocalScale({1, 1, flicker});
}

}  // namespace content::play
