#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {

constexpr float kMaxPitch = 3.0f;

float clampFinite(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

AudioSystem* existingSystem() {
    return Application::exists() ? Application::current().findSubsystem<AudioSystem>() : nullptr;
}

}  // namespace

AudioSource::AudioSource() : p_(std::make_shared<AudioPlayback>()) {}

AudioSource::AudioSource(AudioClipPtr clip) : AudioSource() { p_->clip = std::move(clip); }

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), p_(std::make_shared<AudioPlayback>()), playOnAwake_(o.playOnAwake_) {
    p_->clip = o.p_->clip;
    p_->volume = o.p_->volume;
    p_->pitch = o.p_->pitch;
    p_->loop = o.p_->loop;
    p_->mute = o.p_->mute;
}

AudioSource::~AudioSource() {
    // The system may already be gone; it lets go of the channel at its next frame.
    p_->orphaned = true;
}

AudioSource& AudioSource::setClip(AudioClipPtr clip) {
    stop();
    p_->clip = std::move(clip);
    return *this;
}

AudioSource& AudioSource::setVolume(float v) {
    p_->volume = clampFinite(v, 0, 1, p_->volume);
    refresh();
    return *this;
}

AudioSource& AudioSource::setPitch(float v) {
    p_->pitch = clampFinite(v, 0, kMaxPitch, p_->pitch);
    refresh();
    return *this;
}

AudioSource& AudioSource::setLoop(bool on) {
    p_->loop = on;
    refresh();
    return *this;
}

AudioSource& AudioSource::setMute(bool on) {
    p_->mute = on;
    refresh();
    return *this;
}

void AudioSource::refresh() {
    if (auto* a = existingSystem()) a->refresh(*p_);
}

bool AudioSource::usable() const {
    if (!Application::exists()) return false;
    if (hasOwner() && !gameObject().activeInHierarchy()) {
        Debug::logDebug("AudioSource on inactive '" + gameObject().name() + "' cannot play");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (isPaused()) {
        unPause();
        return;
    }
    if (usable()) Application::current().subsystem<AudioSystem>().play(p_, 0);
}

void AudioSource::playDelayed(float seconds) {
    if (usable()) Application::current().subsystem<AudioSystem>().play(p_, clampFinite(seconds, 0, 1e6f, 0));
}

void AudioSource::stop() {
    if (auto* a = existingSystem()) a->stop(*p_);
    else p_->state = AudioPlayback::State::Stopped;
}

void AudioSource::pause() {
    if (p_->state == AudioPlayback::State::Stopped) return;
    if (auto* a = existingSystem()) a->setSourcePaused(*p_, true);
}

void AudioSource::unPause() {
    if (!isPaused()) return;
    if (auto* a = existingSystem()) a->setSourcePaused(*p_, false);
}

bool AudioSource::isPlaying() const { return p_->state != AudioPlayback::State::Stopped && !p_->paused; }

void AudioSource::onOwnerActivated() {
    if (playOnAwake_) play();
}

void AudioSource::onOwnerDeactivated() { stop(); }

void AudioSource::onOwnerDestroyed() {
    stop();
    p_->orphaned = true;
}

}  // namespace engine
