#include "engine/audio/audio_clip.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    if (channels_ != 1 && channels_ != 2) throw std::invalid_argument("AudioClip: 1 or 2 channels");
    if (sampleRate_ <= 0) throw std::invalid_argument("AudioClip: sample rate must be positive");
    if (samples_.size() % std::size_t(channels_) != 0)
        throw std::invalid_argument("AudioClip: samples are not a whole number of frames");
}

AudioClip AudioClip::fromInt16(std::string name, const std::vector<std::int16_t>& samples, int channels,
                               int sampleRate) {
    std::vector<float> f(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.0f;
    return AudioClip(std::move(name), std::move(f), channels, sampleRate);
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
