#pragma once
// A sound held in memory as interleaved float PCM in [-1, 1]. Clips are
// immutable once made and shared through std::shared_ptr<const AudioClip>:
// every source playing a clip keeps it alive until its voice is gone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // what the synthesiser makes and the device plays

    // samples: interleaved frames (L R L R ... for stereo); channels 1 or 2;
    // sampleRate in Hz. Throws std::invalid_argument on anything else or on a
    // sample count that is not a whole number of frames.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate = kSampleRate);
    // int16 PCM, converted to float (-32768 -> -1).
    static AudioClip fromInt16(std::string name, const std::vector<std::int16_t>& samples, int channels,
                               int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return samples_.size() / std::size_t(channels_); }
    double length() const { return double(frames()) / sampleRate_; }  // seconds
    const std::vector<float>& samples() const { return samples_; }     // interleaved
    float sample(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    float peak() const;  // largest |sample|

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
