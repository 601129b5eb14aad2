/*
 * Turns a component's calls into requests on AudioPlayback records that the AudioSystem times. One
 * record carries the source's own clip and settings for its whole life; a one-shot gets a further
 * record, filled from the same settings and dropped after it stops. Setters write the record and
 * then push it to the system, while starting, stopping and pausing go through the system, which
 * moves the play state. With no Application the settings still change, but nothing starts.
 */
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

// NaN and infinity give the fallback, because std::clamp would pass a NaN through. So
// setVolume(NaN) keeps the old volume, while setVolume(1.7) gives 1.
float clampFinite(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

AudioSystem* existingSystem() {
    return Application::exists() ? Application::current().findSubsystem<AudioSystem>() : nullptr;
}

}  // namespace

AudioSource::AudioSource() : p_(std::make_shared<AudioPlayback>()) {}

AudioSource::AudioSource(AudioClipPtr clip) : AudioSource() { p_->clip = std::move(clip); }

// The copy gets a record of its own: sharing p_ would make both sources drive one playback.
// One-shots stay behind with the original.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), p_(std::make_shared<AudioPlayback>()), playOnAwake_(o.playOnAwake_) {
    p_->clip = o.p_->clip;
    p_->volume = o.p_->volume;
    p_->pitch = o.p_->pitch;
    p_->loop = o.p_->loop;
    p_->mute = o.p_->mute;
    p_->group = o.p_->group;
}

AudioSource::~AudioSource() {
    // The system may already be gone; it lets go of the channels at its next frame.
    p_->orphaned = true;
    // The system holds its own pointers to the records it times, so they outlive this source until
    // sweep() sees the flag and stops them.
    for (auto& s : oneShots_) s->orphaned = true;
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

AudioSource& AudioSource::setGroup(AudioGroup g) {
    p_->group = g;
    refresh();
    return *this;
}

// One-shots take over these four settings only. Their scale stays, so each keeps its own
// volumeScale, and loop is not passed on, so a looping source cannot make them endless.
void AudioSource::refresh() {
    auto* a = existingSystem();
    if (a) a->refresh(*p_);
    for (auto& s : oneShots_) {
        s->volume = p_->volume;
        s->pitch = p_->pitch;
        s->mute = p_->mute;
        s->group = p_->group;
        if (a) a->refresh(*s);
    }
}

void AudioSource::pruneOneShots() {
    std::erase_if(oneShots_, [](const auto& s) { return s->state == AudioPlayback::State::Stopped; });
}

int AudioSource::oneShotsPlaying() const {
    return int(std::count_if(oneShots_.begin(), oneShots_.end(),
                             [](const auto& s) { return s->state != AudioPlayback::State::Stopped; }));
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

// Unlike play(), this restarts a paused source instead of resuming it. A delay that is not finite
// counts as 0 and starts at once.
void AudioSource::playDelayed(float seconds) {
    if (usable()) Application::current().subsystem<AudioSystem>().play(p_, clampFinite(seconds, 0, 1e6f, 0));
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !usable()) return;
    // One-shots end inside the system, which does not touch this list, so finished records are
    // cleared out before another is added.
    pruneOneShots();
    auto s = std::make_shared<AudioPlayback>();
    s->clip = std::move(clip);
    s->volume = p_->volume;
    s->pitch = p_->pitch;
    s->mute = p_->mute;
    s->group = p_->group;
    s->scale = clampFinite(volumeScale, 0, 1, 1);
    Application::current().subsystem<AudioSystem>().play(s, 0);
    if (s->state != AudioPlayback::State::Stopped) oneShots_.push_back(std::move(s));
}

void AudioSource::stop() {
    auto* a = existingSystem();
    auto halt = [a](AudioPlayback& p) {
        if (a) a->stop(p);
        else p.state = AudioPlayback::State::Stopped;
    };
    halt(*p_);
    for (auto& one : oneShots_) halt(*one);
    oneShots_.clear();
}

void AudioSource::pause() {
    auto* a = existingSystem();
    if (!a) return;
    if (p_->state != AudioPlayback::State::Stopped) a->setSourcePaused(*p_, true);
    for (auto& s : oneShots_)
        if (s->state != AudioPlayback::State::Stopped) a->setSourcePaused(*s, true);
}

void AudioSource::unPause() {
    auto* a = existingSystem();
    if (!a) return;
    if (isPaused()) a->setSourcePaused(*p_, false);
    for (auto& s : oneShots_)
        if (s->paused) a->setSourcePaused(*s, false);
}

bool AudioSource::isPlaying() const { return p_->state != AudioPlayback::State::Stopped && !p_->paused; }

void AudioSource::onOwnerActivated() {
    if (playOnAwake_) play();
}

void AudioSource::onOwnerDeactivated() { stop(); }

// Stopping first starts the fade now instead of at the next sweep; the flag then makes the system
// refuse any later play() of this record.
void AudioSource::onOwnerDestroyed() {
    stop();
    p_->orphaned = true;
}

}  // namespace engine
