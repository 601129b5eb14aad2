#include "engine/audio/voice.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Voice::start(const Start& s, int outputRate) {
    clip_ = s.clip;
    rateRatio_ = clip_ ? double(clip_->sampleRate()) / outputRate : 1.0;
    phase_ = clip_ ? std::max(0.0, s.position) * clip_->sampleRate() : 0.0;
    currentGain_ = s.paused ? 0.0f : s.gain;  // start at level: clips begin at silence anyway
    pitch_.store(s.pitch, std::memory_order_relaxed);
    gain_.store(s.gain, std::memory_order_relaxed);
    loop_.store(s.loop, std::memory_order_relaxed);
    paused_.store(s.paused, std::memory_order_relaxed);
    stopping_.store(false, std::memory_order_relaxed);
    finished_.store(!clip_ || clip_->frames() == 0, std::memory_order_release);
}

void Voice::reset() {
    clip_.reset();
    finished_.store(true, std::memory_order_release);
}

float Voice::fetch(long long index, int channel, bool loop) const {
    const long long n = static_cast<long long>(clip_->frames());
    if (loop) {
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return 0.0f;
    }
    return clip_->sample(std::size_t(index), clip_->channels() == 2 ? channel : 0);
}

void Voice::render(float* out, std::size_t frames) {
    if (finished_.load(std::memory_order_relaxed) || !clip_) {
        std::fill(out, out + frames * 2, 0.0f);
        return;
    }
    const double step = rateRatio_ * std::max(0.0f, pitch_.load(std::memory_order_relaxed));
    const bool loop = loop_.load(std::memory_order_relaxed);
    const bool paused = paused_.load(std::memory_order_relaxed);
    const bool stopping = stopping_.load(std::memory_order_relaxed);
    const float target = (paused || stopping) ? 0.0f : std::clamp(gain_.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float rampStep = 1.0f / kRampFrames;
    const double length = double(clip_->frames());
    const int channels = clip_->channels();
    bool done = false;

    for (std::size_t i = 0; i < frames; ++i) {
        if (currentGain_ < target) currentGain_ = std::min(target, currentGain_ + rampStep);
        else if (currentGain_ > target) currentGain_ = std::max(target, currentGain_ - rampStep);

        if (currentGain_ == 0.0f && (paused || stopping)) {
            // Faded out: a pause holds its place, a stop is over.
            out[2 * i] = out[2 * i + 1] = 0.0f;
            if (stopping) done = true;
            continue;
        }
        if (!loop && phase_ >= length) {
            out[2 * i] = out[2 * i + 1] = 0.0f;
            done = true;
            continue;
        }
        const long long k = static_cast<long long>(std::floor(phase_));
        const float t = float(phase_ - double(k));
        float v[2] = {0, 0};
        for (int c = 0; c < channels; ++c) {
            // Catmull-Rom through the four neighbours of the read position.
            const float p0 = fetch(k - 1, c, loop), p1 = fetch(k, c, loop);
            const float p2 = fetch(k + 1, c, loop), p3 = fetch(k + 2, c, loop);
            const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
            const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
            const float d = -0.5f * p0 + 0.5f * p2;
            v[c] = ((a * t + b) * t + d) * t + p1;
        }
        if (channels == 1) v[1] = v[0];
        out[2 * i] = v[0] * currentGain_;
        out[2 * i + 1] = v[1] * currentGain_;
        phase_ += step;
        if (loop && phase_ >= length) phase_ = std::fmod(phase_, length);
    }
    if (done) finished_.store(true, std::memory_order_release);
}

}  // namespace engine
