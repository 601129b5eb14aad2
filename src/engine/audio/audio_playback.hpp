#pragma once
// What one AudioSource is doing, shared between the source and the
// AudioSystem: the system times it every frame, the source may be gone
// first (orphaned) and the system then lets go of its channel.
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_group.hpp"

namespace engine {

struct AudioPlayback {
    enum class State { Stopped, Scheduled, Playing };

    // Settings, owned by the source.
    AudioClipPtr clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // 0..3
    bool loop = false;
    bool mute = false;
    AudioGroup group = AudioGroup::Effects;
    float scale = 1;  // a one-shot's volumeScale, on top of the source's volume

    // Play state, kept by the system.
    State state = State::Stopped;
    bool paused = false;    // by AudioSource::pause, not by the listener
    bool orphaned = false;  // its source was destroyed
    bool listed = false;    // in the system's list of sources it times
    double position = 0;    // seconds into the clip
    double delay = 0;       // seconds of audio time left before a scheduled start
    unsigned long long startFrame = 0;  // time counts from the frame after play()
    int channel = -1;       // device channel; -1 without a device or a free channel
};

}  // namespace engine
