#pragma once
// The game's sounds, made by code: each clip is a pure function of its
// parameters (same parameters, same samples). All are 44.1 kHz and
// peak-normalised to kPeak, so no clip clips and levels are set by the
// sources' volumes. Loop clips repeat seamlessly: the end runs into the
// start as if the sound went on.
#include <cstdint>

#include "engine/audio/audio_clip.hpp"

namespace engine::synth {

inline constexpr float kPeak = 0.89f;  // -1 dBFS

// A short wooden "tock" for buttons. Mono, about 60 ms.
struct ClickParams {
    float pitchHz = 1900;
    float seconds = 0.06f;
    std::uint32_t seed = 1;
};
AudioClip buttonClick(const ClickParams& p = {});

// A loopable car engine at a steady speed: exhaust pops at firingHz through
// the exhaust's resonance. The game bends it with the source's pitch
// (0.6 idles, 2.5 screams). Mono. firingHz * loopSeconds should be whole.
struct EngineParams {
    float firingHz = 80;
    float loopSeconds = 1;
    float roughness = 0.3f;  // 0..1: how much the pops differ from each other
    std::uint32_t seed = 11;
};
AudioClip engineNote(const EngineParams& p = {});

// A loopable rocket-boost roar from shaped noise. Mono.
struct BoostParams {
    float loopSeconds = 2;
    float brightness = 1;  // 0..2: weight of the hiss against the rumble
    std::uint32_t seed = 23;
};
AudioClip boostRoar(const BoostParams& p = {});

// The ball being struck: a falling thump with a slap on top. Mono.
struct HitParams {
    float startHz = 170;
    float endHz = 55;
    float seconds = 0.4f;
    std::uint32_t seed = 5;
};
AudioClip ballHit(const HitParams& p = {});

// A referee's pea whistle, one blast. Mono.
struct WhistleParams {
    float pitchHz = 2900;
    float seconds = 0.75f;
    float trillHz = 36;  // the pea's rattle
    std::uint32_t seed = 3;
};
AudioClip whistle(const WhistleParams& p = {});

// A stadium air horn (A major chord) and the crowd cheering over it. Stereo.
struct GoalParams {
    float hornSeconds = 1.6f;
    float crowdSeconds = 4.5f;  // the clip's length
    int voices = 18;            // cheering voices over the crowd's roar
    std::uint32_t seed = 9;
};
AudioClip goalHorn(const GoalParams& p = {});

// A loopable synth tune: twelve bars in C major (C G Am F / C G F G /
// Am F C G) with drums, bass, pad, arpeggio and a lead melody. Stereo,
// about 23 s at the default tempo.
struct MusicParams {
    int bpm = 126;
    int transpose = 0;  // semitones
};
AudioClip music(const MusicParams& p = {});

}  // namespace engine::synth
