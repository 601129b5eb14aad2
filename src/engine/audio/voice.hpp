#pragma once
// One playing sound on the mixer: reads its clip at the source's pitch
// (4-point interpolation, so the pitch can glide while it plays) and writes
// float stereo. The game thread steers it through the atomic controls; the
// audio thread calls render(). Volume, pause and stop move through a short
// ramp instead of jumping, so none of them clicks.
#include <atomic>
#include <cstddef>

#include "engine/audio/audio_clip.hpp"

namespace engine {

class Voice {
public:
    static constexpr int kRampFrames = 256;  // about 6 ms at 44.1 kHz, from silence to full level

    struct Start {
        AudioClipPtr clip;
        double position = 0;  // seconds into the clip
        float pitch = 1;      // playback speed; 2 is an octave up
        float gain = 1;       // linear, 0..1
        bool loop = false;
        bool paused = false;
    };

    // Game thread, while the voice is not being rendered.
    void start(const Start& s, int outputRate);
    void reset();  // lets go of the clip

    // Game thread, any time.
    void setPitch(float p) { pitch_.store(p, std::memory_order_relaxed); }
    void setGain(float g) { gain_.store(g, std::memory_order_relaxed); }
    void setLoop(bool on) { loop_.store(on, std::memory_order_relaxed); }
    void setPaused(bool on) { paused_.store(on, std::memory_order_relaxed); }
    void requestStop() { stopping_.store(true, std::memory_order_relaxed); }
    // True once a one-shot reached its end or a stop has faded out: the
    // channel may be halted without cutting anything audible.
    bool finished() const { return finished_.load(std::memory_order_acquire); }

    // Audio thread: writes `frames` interleaved stereo frames to out.
    void render(float* out, std::size_t frames);

    double positionFrames() const { return phase_; }  // for tests; audio-thread state

private:
    // Sample `index` (any integer: wrapped round a loop, silence outside a
    // one-shot) of the clip's channel.
    float fetch(long long index, int channel, bool loop) const;

    AudioClipPtr clip_;
    double phase_ = 0;      // frames into the clip
    double rateRatio_ = 1;  // clip frames per output frame at pitch 1
    float currentGain_ = 0;
    std::atomic<float> pitch_{1};
    std::atomic<float> gain_{1};
    std::atomic<bool> loop_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace engine
