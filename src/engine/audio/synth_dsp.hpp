#pragma once
// Small building blocks of the sound synthesiser: oscillators, filters,
// envelopes and buffer helpers. Everything is deterministic: the same
// parameters give the same samples on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::synth::dsp {

inline constexpr float kRate = 44100.0f;
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

inline float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
inline std::size_t framesOf(double seconds) { return std::size_t(std::llround(seconds * kRate)); }
// The factor per frame of a decay by e every `seconds`.
inline float decayPerFrame(float seconds) { return std::exp(-1.0f / (seconds * kRate)); }

// White noise in [-1, 1] from a 32-bit xorshift; seeded, never zero.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(s_) * (2.0f / 4294967295.0f) - 1.0f;
    }
    float uniform(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

private:
    std::uint32_t s_;
};

// Biquad filters after the well-known audio-EQ cookbook formulas.
class Biquad {
public:
    static Biquad lowpass(float hz, float q = 0.7071f) { return make(hz, q, Kind::Low); }
    static Biquad highpass(float hz, float q = 0.7071f) { return make(hz, q, Kind::High); }
    static Biquad bandpass(float hz, float q) { return make(hz, q, Kind::Band); }  // 0 dB at hz

    float operator()(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    enum class Kind { Low, High, Band };
    static Biquad make(float hz, float q, Kind kind) {
        const float w = kTwoPi * std::min(hz, kRate * 0.45f) / kRate;
        const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        float b0, b1, b2;
        switch (kind) {
            case Kind::Low: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
            case Kind::High: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
            default: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        const float a0 = 1 + alpha;
        Biquad f;
        f.b0_ = b0 / a0; f.b1_ = b1 / a0; f.b2_ = b2 / a0;
        f.a1_ = -2 * c / a0; f.a2_ = (1 - alpha) / a0;
        return f;
    }
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Correction that removes most aliasing at a saw or square edge.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A band-limited oscillator whose frequency may change every sample.
class Osc {
public:
    enum class Wave { Sine, Saw, Square, Pulse25, Triangle };
    explicit Osc(Wave w, float phase = 0) : wave_(w), t_(phase) {}
    float operator()(float hz) {
        const float dt = std::min(hz / kRate, 0.5f);
        float v = 0;
        switch (wave_) {
            case Wave::Sine: v = std::sin(kTwoPi * t_); break;
            case Wave::Saw: v = 2.0f * t_ - 1.0f - polyBlep(t_, dt); break;
            case Wave::Square: v = pulse(0.5f, dt); break;
            case Wave::Pulse25: v = pulse(0.25f, dt); break;
            case Wave::Triangle: v = 1.0f - 4.0f * std::fabs(t_ - 0.5f); break;
        }
        t_ += dt;
        if (t_ >= 1.0f) t_ -= 1.0f;
        return v;
    }

private:
    float pulse(float duty, float dt) {
        float v = t_ < duty ? 1.0f : -1.0f;
        v += polyBlep(t_, dt);
        float t2 = t_ + 1.0f - duty;
        if (t2 >= 1.0f) t2 -= 1.0f;
        v -= polyBlep(t2, dt);
        return v;
    }
    Wave wave_;
    float t_;
};

// Attack-decay-sustain level t seconds into a note (a, d > 0).
inline float adsLevel(float t, float a, float d, float s) {
    if (t < a) return t / a;
    if (t < a + d) return 1.0f - (1.0f - s) * (t - a) / d;
    return s;
}

// Envelope at time t (s) of a note held for `hold` s, released over r s
// along a quadratic curve (smoother than a straight line).
inline float adsr(float t, float hold, float a, float d, float s, float r) {
    if (t < 0) return 0;
    if (t <= hold) return adsLevel(t, a, d, s);
    const float k = 1.0f - (t - hold) / r;
    return k > 0 ? adsLevel(hold, a, d, s) * k * k : 0.0f;
}

// Scales so that the largest |sample| is `peak`; a silent buffer stays silent.
inline void normalize(std::vector<float>& x, float peak) {
    float m = 0;
    for (float v : x) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float g = peak / m;
    for (float& v : x) v *= g;
}

// Takes each channel's mean out: a loop with an offset wastes headroom.
inline void removeDC(std::vector<float>& x, int channels) {
    const std::size_t n = x.size() / std::size_t(channels);
    if (n == 0) return;
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += x[i * channels + c];
        const float mean = float(sum / double(n));
        for (std::size_t i = 0; i < n; ++i) x[i * channels + c] -= mean;
    }
}

// Raised-cosine fades at both ends of an interleaved buffer (frames each).
inline void fadeEdges(std::vector<float>& x, int channels, std::size_t fadeIn, std::size_t fadeOut) {
    const std::size_t n = x.size() / std::size_t(channels);
    for (std::size_t i = 0; i < fadeIn && i < n; ++i) {
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(fadeIn));
        for (int c = 0; c < channels; ++c) x[i * channels + c] *= g;
    }
    for (std::size_t i = 0; i < fadeOut && i < n; ++i) {
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(fadeOut));
        for (int c = 0; c < channels; ++c) x[(n - 1 - i) * channels + c] *= g;
    }
}

// Runs a filter over a loop twice and keeps the second pass, so its state at
// the start equals its state at the end and the seam does not click.
template <class F>
void filterLoop(std::vector<float>& x, F&& f) {
    for (float v : x) (void)f(v);
    for (float& v : x) v = f(v);
}

}  // namespace engine::synth::dsp
