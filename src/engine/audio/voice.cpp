/*
 * Turns a clip into stereo output by moving a fractional read position through it and fitting a
 * curve through the samples around that position. start() sets the position, level and controls,
 * and marks the voice finished if there is nothing to play. render() reads the controls once per
 * call, so a change takes effect at the next block, and reports the end through finished_. The
 * clip, position and current gain are plain members, so start() and reset() must not overlap with
 * render().
 */
#include "engine/audio/voice.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Voice::start(const Start& s, int outputRate) {
    clip_ = s.clip;
    // A 22050 Hz clip on a 44100 Hz output gives 0.5: each output frame moves half a clip frame.
    rateRatio_ = clip_ ? double(clip_->sampleRate()) / outputRate : 1.0;
    phase_ = clip_ ? std::max(0.0, s.position) * clip_->sampleRate() : 0.0;
    currentGain_ = s.paused ? 0.0f : s.gain;  // start at level: clips begin at silence anyway
    pitch_.store(s.pitch, std::memory_order_relaxed);
    gain_.store(s.gain, std::memory_order_relaxed);
    loop_.store(s.loop, std::memory_order_relaxed);
    paused_.store(s.paused, std::memory_order_relaxed);
    stopping_.store(false, std::memory_order_relaxed);
    // Written last with release order, so a thread that sees the flag also sees the values set
    // above. An empty clip counts as finished, which keeps fetch() from dividing by zero.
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
        // The remainder of a negative number is negative in C++: with 100 frames, -1 stays -1 and
        // becomes 99 here.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return 0.0f;
    }
    return clip_->sample(std::size_t(index), channel);
}

void Voice::render(float* out, std::size_t frames) {
    if (finished_.load(std::memory_order_relaxed) || !clip_) {
        std::fill(out, out + frames * 2, 0.0f);
        return;
    }
    // A negative pitch counts as zero, so the position holds still and never runs backwards.
    const double step = rateRatio_ * std::max(0.0f, pitch_.load(std::memory_order_relaxed));
    const bool loop = loop_.load(std::memory_order_relaxed);
    const bool paused = paused_.load(std::memory_order_relaxed);
    const bool stopping = stopping_.load(std::memory_order_relaxed);
    const float target = (paused || stopping) ? 0.0f : std::clamp(gain_.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float rampStep = 1.0f / kRampFrames;
    const std::size_t frameCount = clip_->frames();
    const double length = double(frameCount);
    const int channels = clip_->channels();
    const std::int16_t* pcm = clip_->pcm().data();
    bool done = false;

    for (std::size_t i = 0; i < frames; ++i) {
        // min and max stop the ramp exactly on the target, which the comparison with zero below
        // relies on. A change of 0.5 takes 128 frames.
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
        // Away from the clip's ends the four neighbours are read straight
        // from the PCM; only the few frames at the ends wrap or go silent.
        const bool inside = k >= 1 && std::size_t(k) + 2 < frameCount;
        // Points at frame k - 1, the first of the four neighbours; in a stereo clip k = 10 starts
        // at sample 18.
        const std::int16_t* at = inside ? pcm + (std::size_t(k) - 1) * std::size_t(channels) : nullptr;
        // v has two slots, so a clip must not have more than two channels.
        for (int c = 0; c < channels; ++c) {
            float p0, p1, p2, p3;
            if (inside) {
                p0 = AudioClip::toFloat(at[c]);
                p1 = AudioClip::toFloat(at[channels + c]);
                p2 = AudioClip::toFloat(at[2 * channels + c]);
                p3 = AudioClip::toFloat(at[3 * channels + c]);
            } else {
                p0 = fetch(k - 1, c, loop);
                p1 = fetch(k, c, loop);
                p2 = fetch(k + 1, c, loop);
                p3 = fetch(k + 2, c, loop);
            }
            // Catmull-Rom through the four neighbours of the read position.
            const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
            const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
            const float d = -0.5f * p0 + 0.5f * p2;
            // At t = 0 this gives p1 and it approaches p2 as t nears 1, so neighbouring pieces
            // join up. Samples 0, 1, 2, 3 at t = 0.25 give 1.25.
            v[c] = ((a * t + b) * t + d) * t + p1;
        }
        if (channels == 1) v[1] = v[0];
        out[2 * i] = v[0] * currentGain_;
        out[2 * i + 1] = v[1] * currentGain_;
        phase_ += step;
        // fmod keeps the fraction, so 100.5 in a clip of 100 frames becomes 0.5, and it copes with
        // a step longer than the whole clip.
        if (loop && phase_ >= length) phase_ = std::fmod(phase_, length);
    }
    // Set only after the block is filled, with silence after the end.
    if (done) finished_.store(true, std::memory_order_release);
}

}  // namespace engine
