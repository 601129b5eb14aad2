#include "content/play/boost_flame.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"

namespace content::play {

void BoostFlame::start() {
    if (flame) flame->setActive(car && car->boosting());
    if (!car) return;
    subscribed_ = car;
    engine::Ref<engine::GameObject> f = flame;
    sub_ = car->boostChanged().subscribe([f](bool on) {
        if (engine::GameObject* g = f.get()) g->setActive(on);
    });
}

void BoostFlame::update() {
    engine::GameObject* f = flame.get();
    if (!f || !f->activeSelf()) return;
    phase_ += engine::Time::deltaTime() * 31;
    const float flicker = 1 + 0.18f * std::sin(phase_) + 0.08f * std::sin(phase_ * 2.7f);
    f->transform().setLocalScale({1, 1, flicker});
}

void BoostFlame::onDestroy() {
    if (vehicle::CarController* c = subscribed_.get()) c->boostChanged().unsubscribe(sub_);
}

}  // namespace content::play
