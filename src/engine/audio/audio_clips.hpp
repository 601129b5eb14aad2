#pragma once
// The game's clips with their default parameters, synthesised once per
// process on first use and shared from then on (they are immutable). Call
// warmUp() at start-up so no frame pays for the synthesis later.
#include "engine/audio/audio_clip.hpp"

namespace engine {

class AudioClips {
public:
    static AudioClipPtr buttonClick();
    static AudioClipPtr engineNote();  // loop; bend with AudioSource::setPitch
    static AudioClipPtr boostRoar();   // loop
    static AudioClipPtr ballHit();
    static AudioClipPtr whistle();
    static AudioClipPtr goalHorn();    // horn and crowd cheer
    static AudioClipPtr music();       // loop, about 23 s
    static void warmUp();              // makes them all now
};

}  // namespace engine
