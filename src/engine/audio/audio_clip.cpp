/*
 * Makes clips from float samples, from ready int16 data, or lazily from a function. The first two
 * validate the format before keeping samples. A deferred clip is an empty shell: its accessors go
 * through made(), which runs the function once and then answers from the result.
 */
#include "engine/audio/audio_clip.hpp"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

void check(std::size_t count, int channels, int sampleRate) {
    // Checked first, so the modulo below cannot divide by zero. A count of 0 passes, which allows
    // an empty clip.
    if (channels != 1 && channels != 2) throw std::invalid_argument("AudioClip: 1 or 2 channels");
    if (sampleRate <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    if (count % std::size_t(channels) != 0)
        throw std::invalid_argument("AudioClip: samples are not a whole number of frames");
}

std::vector<std::int16_t> toPcm(std::vector<float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        // Infinities become silence, not full scale.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Halves round away from zero: 0.5 gives 16383.5, stored as 16384. The clamp keeps the
        // result within int16.
        pcm[i] = std::int16_t(std::lround(c * AudioClip::kFullScale));
    }
    return pcm;  // the float buffer is freed on the way out
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate) {
    check(samples.size(), channels_, sampleRate_);
    pcm_ = toPcm(std::move(samples));
}

AudioClip AudioClip::fromInt16(std::string name, std::vector<std::int16_t> samples, int channels,
                               int sampleRate) {
    check(samples.size(), channels, sampleRate);
    AudioClip clip(std::move(name), std::vector<float>{}, channels, sampleRate);
    clip.pcm_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::deferred(std::function<AudioClip()> make) {
    // Uses new because make_shared cannot reach the private constructor.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->deferred_ = std::make_shared<Deferred>();
    clip->deferred_->make = std::move(make);
    return clip;
}

bool AudioClip::madeYet() const {
    if (!deferred_) return true;
    // Acquire pairs with the release store in made(), so true means the finished clip is visible
    // to this thread.
    return deferred_->madeFlag.load(std::memory_order_acquire);
}

float AudioClip::peak() const {
    int p = 0;
    // Widened to int because the magnitude of -32768 does not fit in int16; it exceeds full scale,
    // hence the min below.
    for (std::int16_t s : pcm()) p = std::max(p, std::abs(int(s)));
    return std::min(1.0f, float(p) / kFullScale);
}

}  // namespace engine
