#pragma once
// A sound held in memory as interleaved signed 16-bit PCM: half the size of
// float, and the synthesised clips (the tune alone is over 20 s of stereo)
// are kept for the whole run. Clips are immutable once made and shared
// through std::shared_ptr<const AudioClip>: every source playing a clip
// keeps it alive until its voice is gone.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

    // A clip made by `make` the first time anything reads it (on the thread
    // that reads it first), then kept: a headless run that never plays a
    // sound never pays for synthesising it. The audio system reads a clip on
    // the main thread before its voice starts, so the mixer never waits.
    static std::shared_ptr<const AudioClip> deferred(std::function<AudioClip()> make);

    const std::string& name() const { return made().name_; }
    int channels() const { return made().channels_; }
    int sampleRate() const { return made().sampleRate_; }
    std::size_t frames() const { return made().pcm_.size() / std::size_t(made().channels_); }
    double length() const { return double(frames()) / sampleRate(); }  // seconds
    const std::vector<std::int16_t>& pcm() const { return made().pcm_; }  // interleaved
    // One stored sample as float in [-1, 1].
    static float toFloat(std::int16_t s) { return std::max(-1.0f, float(s) * (1.0f / kFullScale)); }
    float sample(std::size_t frame, int channel) const {
        const AudioClip& c = made();
        return toFloat(c.pcm_[frame * std::size_t(c.channels_) + std::size_t(channel)]);
    }
    float peak() const;  // largest |sample|, in [0, 1]
    // False for a deferred clip until something has read it.
    bool madeYet() const;

private:
    struct Deferred {
        std::once_flag once;
        std::function<AudioClip()> make;
        std::unique_ptr<AudioClip> clip;
        std::atomic<bool> madeFlag{false};
    };
    AudioClip() = default;
    // This clip, or the one a deferred clip has made.
    const AudioClip& made() const {
        if (!deferred_) return *this;
        std::call_once(deferred_->once, [d = deferred_.get()] {
            d->clip = std::make_unique<AudioClip>(d->make());
            d->madeFlag.store(true, std::memory_order_release);
        });
        return *deferred_->clip;
    }

    std::string name_;
    std::vector<std::int16_t> pcm_;
    int channels_ = 1;
    int sampleRate_ = kSampleRate;
    std::shared_ptr<Deferred> deferred_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
