#pragma once
// Volume groups: every AudioSource belongs to one, and the listener scales
// each group as a whole (the settings' music and effects sliders).
namespace engine {

enum class AudioGroup {
    Music,
    Effects,  // the default
};

inline constexpr int kAudioGroupCount = 2;

}  // namespace engine
