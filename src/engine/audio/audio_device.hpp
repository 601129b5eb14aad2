#pragma once
// The sound card through SDL2_mixer: 44.1 kHz float stereo, 32 mixing
// channels. Each channel that sounds loops one silent carrier chunk, and an
// effect registered on the channel writes its Voice into the stream: SDL_mixer
// cannot change a chunk's speed while it plays, and the car engine's pitch
// follows its speed every frame. SDL_mixer still mixes the channels together.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/voice.hpp"

struct Mix_Chunk;

namespace engine {

class AudioDevice {
public:
    static constexpr int kChannels = 32;
    static constexpr int kRate = AudioClip::kSampleRate;

    // Opens the default output device; null (with the reason in *error) when
    // there is none. Only one may be open at a time.
    static std::unique_ptr<AudioDevice> open(std::string* error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts a voice on a free channel; -1 when all channels are busy.
    int play(const Voice::Start& start);
    Voice& voice(int channel) { return *voices_[std::size_t(channel)]; }
    // Fades the channel out and frees it once silent.
    void stop(int channel);
    // Lets a one-shot play to its end, then frees the channel.
    void release(int channel);
    // Frees channels whose voices are done; call once a frame.
    void update();
    int busyChannels() const;
    const std::string& driverName() const { return driver_; }

private:
    AudioDevice() = default;
    enum class Slot : std::uint8_t { Free, Playing, Releasing };
    void halt(int channel);

    std::vector<std::uint8_t> silence_;  // the carrier's bytes; the chunk does not own them
    Mix_Chunk* carrier_ = nullptr;
    std::array<std::unique_ptr<Voice>, kChannels> voices_;
    std::array<Slot, kChannels> slots_{};
    std::array<std::uint64_t, kChannels> deadline_{};  // SDL ticks (ms) after which a release is forced
    std::string driver_;
    bool open_ = false;
};

}  // namespace engine
