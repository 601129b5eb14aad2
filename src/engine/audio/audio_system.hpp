#pragma once
// The Application's sound: times every playing AudioSource in audio time
// (real frame time, so it runs on at time scale 0 and answers the same
// with or without a device), owns the output device and the listener's
// pause, master volume and group volumes.
//
// The device is opened on first use when the application has a window or
// SDL_AUDIODRIVER names a driver (tests use "dummy" or "disk"). When there
// is none, everything runs silent after one info log line.
#include <memory>
#include <string>
#include <vector>

#include <array>

#include "engine/audio/audio_group.hpp"
#include "engine/audio/audio_playback.hpp"
#include "engine/core/subsystem.hpp"

namespace engine {

class AudioDevice;

class AudioSystem : public Subsystem {
public:
    SubsystemSlot slot() const override { return SubsystemSlot::audio; }
    AudioSystem();
    ~AudioSystem() override;

    // The listener: pause all sources (their audio time stops too) and the master volume 0..1.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    // Scales every source of the group, 0..1, also those playing now. 1 by default.
    void setGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const { return groups_[std::size_t(group)]; }

    // True when sound really reaches a device; opens it on the first call.
    bool deviceOpen();
    int busyChannels() const;  // channels still sounding, fading tails included
    int activeSources() const { return int(active_.size()); }  // playing, scheduled or paused
    std::string driverName() const;

    // Used by AudioSource.
    void play(const std::shared_ptr<AudioPlayback>& p, double delaySeconds);
    void stop(AudioPlayback& p);
    void setSourcePaused(AudioPlayback& p, bool paused);
    void refresh(AudioPlayback& p);  // volume, pitch, loop or mute changed

    void onInput() override;       // advances audio time by the frame time
    void onEndOfFrame() override;  // lets go of the channels of destroyed sources

private:
    AudioDevice* device();
    void advance(float dt, unsigned long long frame);
    void sweep();
    void startVoice(AudioPlayback& p);
    float gainOf(const AudioPlayback& p) const;

    std::vector<std::shared_ptr<AudioPlayback>> active_;
    std::unique_ptr<AudioDevice> device_;
    bool triedDevice_ = false;
    bool paused_ = false;
    float master_ = 1;
    std::array<float, kAudioGroupCount> groups_{1, 1};
};

}  // namespace engine
