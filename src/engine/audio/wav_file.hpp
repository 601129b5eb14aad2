#pragma once
// Writes a clip as a 16-bit PCM WAV file, to listen to a synthesised sound
// or look at it in an editor.
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// False when the file cannot be written. The clip's PCM is written as it is.
bool writeWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
