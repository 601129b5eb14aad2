#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace engine {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: no underruns, small enough lag
// SDL's dummy and disk drivers have no hardware to underrun; their thread
// sleeps a buffer at a time, and closing waits for it (tests open many).
constexpr int kVirtualBufferFrames = 256;
constexpr std::uint64_t kStopGraceMs = 250;   // a fade takes 6 ms; this only guards a stalled device
constexpr std::uint64_t kReleaseGraceMs = 1000;
constexpr int kCarrierFrames = 4096;

void SDLCALL renderEffect(int /*channel*/, void* stream, int bytes, void* user) {
    auto* voice = static_cast<Voice*>(user);
    voice->render(static_cast<float*>(stream), std::size_t(bytes) / (2 * sizeof(float)));
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<AudioDevice> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio");
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool virtualDriver = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
    const int buffer = virtualDriver ? kVirtualBufferFrames : kBufferFrames;
    // No format changes allowed: SDL converts for the hardware, so the
    // effect always sees float stereo at 44.1 kHz.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, buffer, nullptr, 0) != 0) {
        auto r = fail("Mix_OpenAudioDevice");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return r;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->open_ = true;
    if (driver) d->driver_ = driver;
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    d->silence_.assign(std::size_t(kCarrierFrames) * 2 * sizeof(float), 0);
    d->carrier_ = Mix_QuickLoad_RAW(d->silence_.data(), Uint32(d->silence_.size()));
    if (!d->carrier_) return fail("Mix_QuickLoad_RAW");  // the destructor closes the device
    for (auto& v : d->voices_) v = std::make_unique<Voice>();
    return d;
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    if (carrier_) Mix_FreeChunk(carrier_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::play(const Voice::Start& start) {
    update();
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c)
        if (slots_[std::size_t(c)] == Slot::Free) channel = c;
    if (channel < 0) {
        // Take a channel whose sound is already on its way out.
        for (int c = 0; c < kChannels && channel < 0; ++c)
            if (slots_[std::size_t(c)] == Slot::Releasing) {
                halt(c);
                channel = c;
            }
    }
    if (channel < 0) return -1;
    Voice& v = *voices_[std::size_t(channel)];
    v.start(start, kRate);
    // The channel is idle, so the audio thread does not read the voice; both
    // calls below take the audio lock, which publishes what start() wrote.
    if (!Mix_RegisterEffect(channel, renderEffect, nullptr, &v)) return -1;
    if (Mix_PlayChannel(channel, carrier_, -1) < 0) {
        Mix_UnregisterAllEffects(channel);
        v.reset();
        return -1;
    }
    slots_[std::size_t(channel)] = Slot::Playing;
    return channel;
}

void AudioDevice::stop(int channel) {
    if (channel < 0 || channel >= kChannels || slots_[std::size_t(channel)] == Slot::Free) return;
    voices_[std::size_t(channel)]->requestStop();
    slots_[std::size_t(channel)] = Slot::Releasing;
    deadline_[std::size_t(channel)] = SDL_GetTicks64() + kStopGraceMs;
}

void AudioDevice::release(int channel) {
    if (channel < 0 || channel >= kChannels || slots_[std::size_t(channel)] != Slot::Playing) return;
    slots_[std::size_t(channel)] = Slot::Releasing;
    deadline_[std::size_t(channel)] = SDL_GetTicks64() + kReleaseGraceMs;
}

void AudioDevice::update() {
    const std::uint64_t now = SDL_GetTicks64();
    for (int c = 0; c < kChannels; ++c) {
        const auto i = std::size_t(c);
        if (slots_[i] == Slot::Releasing && (voices_[i]->finished() || now >= deadline_[i])) halt(c);
    }
}

void AudioDevice::halt(int channel) {
    // Takes the audio lock: once it returns the effect is gone from the channel.
    Mix_HaltChannel(channel);
    voices_[std::size_t(channel)]->reset();
    slots_[std::size_t(channel)] = Slot::Free;
}

int AudioDevice::busyChannels() const {
    int n = 0;
    for (auto s : slots_) n += s != Slot::Free;
    return n;
}

}  // namespace engine
