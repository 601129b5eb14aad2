/*
 * Forwards each static call to the AudioSystem of the running Application, which holds the pause
 * flag and the volumes; no state is kept here, so an Application must be running before a call is
 * made.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/application.hpp"

namespace engine {
namespace {
AudioSystem& sys() { return Application::current().subsystem<AudioSystem>(); }
}  // namespace

void AudioListener::setPause(bool paused) { sys().setPaused(paused); }
bool AudioListener::pause() { return sys().paused(); }
void AudioListener::setVolume(float volume) { sys().setMasterVolume(volume); }
float AudioListener::volume() { return sys().masterVolume(); }
void AudioListener::setGroupVolume(AudioGroup group, float volume) { sys().setGroupVolume(group, volume); }
float AudioListener::groupVolume(AudioGroup group) { return sys().groupVolume(group); }

}  // namespace engine
