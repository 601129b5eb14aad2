// The goal celebration: an air horn and a crowd that cheers, swells and settles.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth.hpp"
#include "engine/audio/synth_dsp.hpp"

namespace engine::synth {
using namespace dsp;
namespace {

// Sums six saws, three chord notes each doubled slightly out of tune, then filters and soft-clips
// them. The same signal is added to both channels, so the horn sits in the centre on top of what
// out already holds.
void addHorn(std::vector<float>& out, const GoalParams& p) {
    const std::size_t n = out.size() / 2;
    const float hold = std::max(0.1f, p.hornSeconds), release = 0.2f;
    // The cap keeps the release from writing past the buffer.
    const std::size_t len = std::min(n, framesOf(hold + release));
    const float chord[] = {220.0f, 277.18f, 329.63f};  // A major
    const float detune[] = {-0.0023f, 0.0023f};        // about 4 cents either way
    Biquad tone = Biquad::lowpass(2400, 0.9f);
    Osc oscs[6] = {Osc(Osc::Wave::Saw, 0.0f), Osc(Osc::Wave::Saw, 0.3f), Osc(Osc::Wave::Saw, 0.6f),
                   Osc(Osc::Wave::Saw, 0.1f), Osc(Osc::Wave::Saw, 0.8f), Osc(Osc::Wave::Saw, 0.45f)};
    for (std::size_t i = 0; i < len; ++i) {
        const float t = float(i) / kRate;
        // Air horns start flat and settle as the pressure builds.
        const float bend = 1.0f - 0.017f * std::exp(-t / 0.08f);
        float v = 0;
        // k % 3 picks the note and k / 3 the detune: k = 4 plays 277.18 * 1.0023, about 277.8 Hz.
        // The two 220 Hz saws end up about 1 Hz apart, which gives a slow beat.
        for (int k = 0; k < 6; ++k) v += oscs[k](chord[k % 3] * bend * (1.0f + detune[k / 3]));
        v = std::tanh(0.5f * tone(v));
        const float env = adsr(t, hold, 0.04f, 0.2f, 0.85f, release);
        out[2 * i] += 0.55f * env * v;
        out[2 * i + 1] += 0.55f * env * v;
    }
}

// The crowd's roar: noise through three vowel-like bands, breathing slowly.
void addRoar(std::vector<float>& out, Noise& noise, float level, const std::vector<float>& env) {
    const std::size_t n = out.size() / 2;
    // Each channel has its own filters and noise draws, so left and right differ and the crowd
    // sounds wide.
    for (int c = 0; c < 2; ++c) {
        Biquad f1 = Biquad::bandpass(450, 0.8f), f2 = Biquad::bandpass(1100, 1.2f), f3 = Biquad::bandpass(2400, 1.5f);
        Biquad wave = Biquad::lowpass(4, 0.7f);
        for (std::size_t i = 0; i < n; ++i) {
            const float w = noise.next();
            const float swell = 1.0f + 6.0f * wave(noise.next());
            out[2 * i + c] += level * env[i] * swell * (f1(w) + 0.7f * f2(w) + 0.3f * f3(w));
        }
    }
}

// Single voices shouting "woo": rising saws through two formants.
void addVoices(std::vector<float>& out, Noise& noise, const GoalParams& p) {
    const std::size_t n = out.size() / 2;
    for (int k = 0; k < p.voices; ++k) {
        // The draws happen in a fixed order, so adding, removing or moving one changes the voices
        // that follow.
        const float f0 = noise.uniform(170, 380), rise = noise.uniform(1.15f, 1.4f);
        const float vib = noise.uniform(5, 7), start = noise.uniform(0.05f, 0.6f);
        const float hold = noise.uniform(0.8f, 2.2f), release = 0.6f;
        const float pan = noise.uniform(0.1f, 1.47f);  // radians, 0 left .. pi/2 right
        // The squares of the two gains add up to 1, so a voice keeps its power wherever it is
        // placed.
        const float gl = std::cos(pan), gr = std::sin(pan);
        Biquad form1 = Biquad::bandpass(noise.uniform(600, 850), 4);
        Biquad form2 = Biquad::bandpass(noise.uniform(1000, 1400), 5);
        Osc saw(Osc::Wave::Saw, noise.uniform(0, 1));
        const std::size_t first = framesOf(start);
        const std::size_t len = framesOf(hold + release);
        // A voice that would outlast the clip is cut here, and the closing fade in goalHorn
        // softens the cut.
        for (std::size_t j = 0; j < len && first + j < n; ++j) {
            const float t = float(j) / kRate;
            const float glide = rise - (rise - 1.0f) * std::exp(-t / 0.12f);  // rises then holds
            const float hz = f0 * glide * (1.0f + 0.015f * std::sin(kTwoPi * vib * t));
            const float s = saw(hz);
            const float v = (form1(s) + 0.6f * form2(s)) * adsr(t, hold, 0.2f, 0.3f, 0.7f, release);
            out[2 * (first + j)] += 0.3f * gl * v;
            out[2 * (first + j) + 1] += 0.3f * gr * v;
        }
    }
}

}  // namespace

AudioClip goalHorn(const GoalParams& p) {
    // The horn needs 0.2 s of release after its hold, so 0.3 leaves room: a 2 s crowd and a 3 s
    // horn give 3.3 s.
    const float seconds = std::max(std::max(0.5f, p.crowdSeconds), p.hornSeconds + 0.3f);
    const std::size_t n = framesOf(seconds);
    std::vector<float> out(2 * n, 0.0f);
    Noise noise(p.seed);

    // The crowd: up over 0.6 s, full until 2 s, then settling to the end.
    std::vector<float> env(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float u = std::clamp((t - 0.1f) / 0.6f, 0.0f, 1.0f);
        // This curve is flat at both ends, so the rise has no corners: t = 0.25 gives u = 0.25 and
        // e = 0.16, t = 0.4 gives 0.5.
        float e = u * u * (3 - 2 * u);
        if (t > 2.0f) e *= std::exp(-(t - 2.0f) / 1.4f);
        env[i] = e;
    }
    // Roar and voices draw from the same noise in turn, so swapping these two calls changes both.
    addRoar(out, noise, 0.9f, env);
    addVoices(out, noise, p);
    addHorn(out, p);
    // Fading comes before normalize so that the peak is measured on the faded sound.
    fadeEdges(out, 2, framesOf(0.002), framesOf(0.3));
    normalize(out, kPeak);
    return AudioClip("goal horn", std::move(out), 2);
}

}  // namespace engine::synth
