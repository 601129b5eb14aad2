// Short one-shot effects: button click, ball hit, whistle.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth.hpp"
#include "engine/audio/synth_dsp.hpp"

namespace engine::synth {
using namespace dsp;

// Layers a tick, a lower knock and a burst of noise, each with its own decay, so the sound darkens
// as it fades.
AudioClip buttonClick(const ClickParams& p) {
    const std::size_t n = framesOf(std::max(0.01f, p.seconds));
    std::vector<float> x(n);
    Noise noise(p.seed);
    Biquad air = Biquad::highpass(3500);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float tick = std::sin(kTwoPi * p.pitchHz * t) * std::exp(-t / 0.006f);
        // The knock sits at 0.42 of the pitch, 420 Hz for 1000 Hz, and outlasts the tick.
        const float knock = 0.6f * std::sin(kTwoPi * p.pitchHz * 0.42f * t) * std::exp(-t / 0.014f);
        const float snap = 0.5f * air(noise.next()) * std::exp(-t / 0.0015f);
        x[i] = (tick + knock + snap) * std::min(1.0f, t / 0.0004f);
    }
    // The ramp above already handles the start, so only the end is faded. It matters for short
    // clicks: at 0.01 s the knock is still at about half its level.
    fadeEdges(x, 1, 0, framesOf(0.005));
    normalize(x, kPeak);
    return AudioClip("button click", std::move(x), 1);
}

AudioClip ballHit(const HitParams& p) {
    const std::size_t n = framesOf(std::max(0.05f, p.seconds));
    std::vector<float> x(n);
    Noise noise(p.seed);
    Biquad slapTone = Biquad::lowpass(2500);
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        // The pitch drops as the ball's skin springs back: that is the thump.
        const float hz = p.endHz + (p.startHz - p.endHz) * std::exp(-t / 0.035f);
        // The phase is summed because the frequency changes each frame; this keeps the sine
        // continuous.
        phase += kTwoPi * hz / kRate;
        const float thump = std::sin(phase) * std::exp(-t / 0.09f);
        const float slap = 0.6f * slapTone(noise.next()) * std::exp(-t / 0.01f);
        const float ring = 0.15f * std::sin(kTwoPi * 430.0f * t) * std::exp(-t / 0.05f);
        const float v = (thump + slap + ring) * std::min(1.0f, t / 0.002f);
        // The curve lifts quiet parts against loud ones: 0.5 becomes 0.64 while 1 becomes 0.91.
        x[i] = std::tanh(1.5f * v);  // a little drive gives it punch
    }
    // At the shortest length, 0.05 s, the thump still has 57% of its level and would end in a
    // click without this fade.
    fadeEdges(x, 1, 0, framesOf(0.03));
    normalize(x, kPeak);
    return AudioClip("ball hit", std::move(x), 1);
}

AudioClip whistle(const WhistleParams& p) {
    // The minimum leaves room for the attack and release, 0.08 s together, so they never overlap.
    const float len = std::max(0.1f, p.seconds);
    const std::size_t n = framesOf(len);
    std::vector<float> x(n);
    Noise noise(p.seed);
    // Centring the band on the pitch makes the breath noise blend with the tone.
    Biquad breath = Biquad::bandpass(p.pitchHz, 6);
    Biquad hiss = Biquad::highpass(5000);
    const float attack = 0.02f, release = 0.06f;
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float trill = std::sin(kTwoPi * p.trillHz * t);
        // It starts a little flat as the breath builds, then the pea rattles.
        const float scoop = 1.0f - 0.06f * std::exp(-t / 0.03f);
        // The trill swings the pitch by 3%, so 2000 Hz moves between 1940 and 2060.
        phase += kTwoPi * p.pitchHz * scoop * (1.0f + 0.03f * trill) / kRate;
        const float tone = std::sin(phase) + 0.18f * std::sin(2 * phase);
        // The loudness moves between 0.5 and 1 at the trill's rate, 0.9 radians ahead of the
        // pitch, so the two do not peak together.
        const float am = 0.75f + 0.25f * std::sin(kTwoPi * p.trillHz * t + 0.9f);
        const float air = 0.25f * breath(noise.next()) + 0.03f * hiss(noise.next());
        const float chiff = 0.5f * noise.next() * std::exp(-t / 0.008f);
        float env = 1.0f;
        constexpr float pi = std::numbers::pi_v<float>;
        // Half a cosine rises from 0 to 1 with no corner at either end; the release mirrors it.
        if (t < attack) env = 0.5f - 0.5f * std::cos(pi * t / attack);
        else if (t > len - release) env = 0.5f + 0.5f * std::cos(pi * (t - (len - release)) / release);
        x[i] = env * (0.8f * tone * am + air + chiff);
    }
    fadeEdges(x, 1, framesOf(0.002), framesOf(0.004));
    normalize(x, kPeak);
    return AudioClip("referee whistle", std::move(x), 1);
}

}  // namespace engine::synth
