// Loopable engine and boost sounds. Everything periodic in them repeats a
// whole number of times per loop, and filters run around the loop, so the
// last sample leads into the first one without a seam.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth.hpp"
#include "engine/audio/synth_dsp.hpp"

namespace engine::synth {
using namespace dsp;
namespace {

// The nearest frequency that repeats a whole number of times in the loop.
float onLoop(float hz, float loopSeconds) { return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds; }

}  // namespace

AudioClip engineNote(const EngineParams& p) {
    const float loopSeconds = std::max(0.25f, p.loopSeconds);
    const std::size_t n = framesOf(loopSeconds);
    const float seconds = float(n) / kRate;
    const float firing = onLoop(std::max(10.0f, p.firingHz), seconds);
    const int pops = int(std::lround(firing * seconds));
    const float roughness = std::clamp(p.roughness, 0.0f, 1.0f);
    std::vector<float> x(n, 0.0f);
    Noise noise(p.seed);

    // Exhaust pops: a low body and a higher crack, each a damped resonance.
    const std::size_t popFrames = framesOf(0.05);
    for (int k = 0; k < pops; ++k) {
        const double at = double(k) * double(n) / pops;
        const std::size_t first = std::size_t(std::ceil(at));
        // Alternate cylinders are a little weaker: that gives the lumpy idle.
        const float amp = (1.0f + roughness * 0.5f * noise.next()) * (k % 2 ? 0.82f : 1.0f);
        for (std::size_t j = 0; j < popFrames; ++j) {
            const float t = float(double(first + j) - at) / kRate;
            const float v = std::sin(kTwoPi * 140.0f * t) * std::exp(-t / 0.008f) +
                            0.7f * std::sin(kTwoPi * 520.0f * t) * std::exp(-t / 0.003f) +
                            0.25f * noise.next() * std::exp(-t / 0.002f);
            x[(first + j) % n] += amp * v * std::min(1.0f, t / 0.0005f);
        }
    }

    // The steady hum under the pops, and breathy exhaust noise pulsing with them.
    std::vector<float> hiss(n);
    for (float& v : hiss) v = noise.next();
    filterLoop(hiss, Biquad::lowpass(700));
    const float half = onLoop(firing / 2, seconds);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float pulse = 0.5f + 0.5f * std::sin(kTwoPi * firing * t);
        x[i] += 0.35f * std::sin(kTwoPi * firing * t) + 0.12f * std::sin(kTwoPi * half * t) +
                0.6f * hiss[i] * pulse * pulse;
    }
    filterLoop(x, Biquad::lowpass(5000));
    normalize(x, 1.0f);
    for (float& v : x) v = std::tanh(1.3f * v);
    removeDC(x, 1);
    normalize(x, kPeak);
    return AudioClip("engine", std::move(x), 1);
}

AudioClip boostRoar(const BoostParams& p) {
    const float loopSeconds = std::max(0.25f, p.loopSeconds);
    const std::size_t n = framesOf(loopSeconds);
    const float seconds = float(n) / kRate;
    const float bright = std::clamp(p.brightness, 0.0f, 2.0f);
    Noise noise(p.seed);
    std::vector<float> white(n);
    for (float& v : white) v = noise.next();

    auto band = [&](Biquad f) {
        std::vector<float> y = white;
        filterLoop(y, f);
        return y;
    };
    std::vector<float> rumble = band(Biquad::lowpass(120, 0.9f));
    filterLoop(rumble, Biquad::lowpass(160));
    normalize(rumble, 1.0f);
    std::vector<float> roar = band(Biquad::bandpass(800, 0.6f));
    normalize(roar, 1.0f);
    std::vector<float> hiss = band(Biquad::highpass(4000));
    normalize(hiss, 1.0f);

    // Crackle: sparse sharp ticks, as in a burning jet.
    std::vector<float> crackle(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        if (noise.next() > 0.994f) crackle[i] = noise.next();
    filterLoop(crackle, Biquad::bandpass(2200, 1.5f));
    normalize(crackle, 1.0f);

    const float f1 = onLoop(7, seconds), f2 = onLoop(13, seconds);
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float flutter = 1.0f + 0.12f * std::sin(kTwoPi * f1 * t) + 0.08f * std::sin(kTwoPi * f2 * t + 1.0f);
        x[i] = (1.0f * rumble[i] + 0.7f * roar[i] + 0.12f * bright * hiss[i]) * flutter + 0.25f * crackle[i];
    }
    normalize(x, 1.0f);
    for (float& v : x) v = std::tanh(1.5f * v);
    removeDC(x, 1);
    normalize(x, kPeak);
    return AudioClip("boost", std::move(x), 1);
}

}  // namespace engine::synth
