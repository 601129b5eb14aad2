#pragma once
// A sound held in memory as interleaved signed 16-bit PCM: half the size of
// float, and the synthesised clips (the tune alone is over 20 s of stereo)
// are kept for the whole run. Clips are immutable once made and shared
// through std::shared_ptr<const AudioClip>: every source playing a clip
// keeps it alive until its voice is gone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  // what the synthesiser makes and the device plays
    // Full scale of the stored PCM, the same both ways: 1 <-> 32767 and
    // -1 <-> -32767. Only a clip made from int16 can hold -32768, which reads
    // back as -1 like -32767.
    static constexpr float kFullScale = 32767.0f;

    // samples: interleaved float frames (L R L R ... for stereo) in [-1, 1];
    // channels 1 or 2; sampleRate in Hz. Each sample is clamped to [-1, 1]
    // (non-finite ones become 0) and rounded to the nearest step of
    // 1/32767; the float buffer is released. Throws std::invalid_argument on
    // a bad channel count or rate or on a sample count that is not a whole
    // number of frames.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate = kSampleRate);
    // int16 PCM, kept as it is. Same checks as above.
    static AudioClip fromInt16(std::string name, std::vector<std::int16_t> samples, int channels,
                               int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return pcm_.size() / std::size_t(channels_); }
    double length() const { return double(frames()) / sampleRate_; }  // seconds
    const std::vector<std::int16_t>& pcm() const { return pcm_; }     // interleaved
    // One stored sample as float in [-1, 1].
    static float toFloat(std::int16_t s) { return std::max(-1.0f, float(s) * (1.0f / kFullScale)); }
    float sample(std::size_t frame, int channel) const { return toFloat(pcm_[frame * channels_ + channel]); }
    float peak() const;  // largest |sample|, in [0, 1]

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    int channels_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
