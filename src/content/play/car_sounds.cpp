/*
 * Two loops are driven in different ways: the engine note is adjusted every update from the car's
 * speed and pedals, while the boost roar is started and stopped by the car's event.
 */
#include "content/play/car_sounds.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"

namespace content::play {

float CarSounds::wantedPitch() const {
    const vehicle::CarController* c = car.get();
    if (!c) return idlePitch;
    // The floor of 1 keeps a zero top speed out of the division.
    const float top = std::max(c->tuning.topSpeedKmh, 1.0f);
    // At half the top speed the defaults give 0.6 + 1.9 * 0.5 = 1.55; past the top speed the clamp
    // holds topPitch.
    return idlePitch + (topPitch - idlePitch) * std::clamp(c->speed() / top, 0.0f, 1.0f);
}

void CarSounds::start() {
    if (engine::AudioSource* e = engineNote.get()) {
        // Starting at the wanted pitch avoids an audible glide on the first frames.
        e->setLoop(true).setVolume(engineVolume).setPitch(wantedPitch());
        e->play();
    }
    if (engine::AudioSource* b = boostRoar.get()) b->setLoop(true).setVolume(boostVolume);
    if (car) car->boostChanged().subscribe(*this, &CarSounds::boost);
}

void CarSounds::update() {
    engine::AudioSource* e = engineNote.get();
    if (!e) return;
    // Exponential smoothing closes the same share of the gap per second at any frame rate: about
    // 15% per frame at 60 fps. With no time passing, k is 0 and the pitch holds.
    const float k = 1 - std::exp(-pitchSharpness * engine::Time::deltaTime());
    e->setPitch(e->pitch() + (wantedPitch() - e->pitch()) * k);
    // A little louder under throttle.
    const float throttle = car ? std::max(car->input.throttle, car->input.brake) : 0.0f;
    e->setVolume(engineVolume * (0.75f + 0.25f * throttle));
}

void CarSounds::boost(bool on) {
    engine::AudioSource* b = boostRoar.get();
    if (!b) return;
    if (on) b->play();
    else b->stop();
}

}  // namespace content::play
