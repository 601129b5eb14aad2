#pragma once
// The ear of the running Application: pauses every source at once (the game
// pauses sound with its pause panel) and sets the master and group volumes.
#include "engine/audio/audio_group.hpp"

namespace engine {

class AudioListener {
public:
    // Paused sources hold their place and their audio time: one-shots and
    // delayed plays (whose delay stops counting) too.
    static void setPause(bool paused);
    static bool pause();
    static void setVolume(float volume);  // master volume, 0..1, linear
    static float volume();
    // Scales all sources of the group at once, those playing included; 0..1, linear, 1 by default.
    static void setGroupVolume(AudioGroup group, float volume);
    static float groupVolume(AudioGroup group);
};

}  // namespace engine
