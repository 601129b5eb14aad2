#pragma once
// The ear of the running Application: pauses every source at once (the game
// pauses sound with its pause panel) and sets the master volume.
namespace engine {

class AudioListener {
public:
    static void setPause(bool paused);  // paused sources hold their place and their audio time
    static bool pause();
    static void setVolume(float volume);  // master volume, 0..1, linear
    static float volume();
};

}  // namespace engine
