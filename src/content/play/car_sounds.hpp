#pragma once
// The player's car sounds: the engine note, looping, its pitch following the
// speed from idlePitch at rest to topPitch at the car's top speed (and
// beyond, with boost), and the boost roar while the rocket fires (the car's
// boostChanged event).
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace content::play {

class CarSounds : public engine::Script {
public:
    engine::Ref<vehicle::CarController> car;
    engine::Ref<engine::AudioSource> engineNote;  // a loop
    engine::Ref<engine::AudioSource> boostRoar;   // a loop
    float idlePitch = 0.6f;
    float topPitch = 2.5f;
    float pitchSharpness = 10;  // 1/s: how fast the note follows the speed
    float engineVolume = 0.35f;
    float boostVolume = 0.5f;

    // The pitch for the car's speed now.
    float wantedPitch() const;

protected:
    void start() override;
    void update() override;

private:
    void boost(bool on);
};

}  // namespace content::play
