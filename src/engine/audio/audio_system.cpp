/*
 * Keeps time for the records in active_ and mirrors them onto device channels. play() lists a
 * record and starts its voice, or leaves that to advance() when there is a delay. onInput() moves
 * the positions on by the unscaled frame time, sweeps out stopped and orphaned records, then lets
 * the device free its finished channels. Position and state are worked out here and not read back
 * from the device, so a record whose channel is -1 is unheard but timed all the same.
 */
#include "engine/audio/audio_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"

namespace engine {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
    // Sources may still share these records after the system is gone, so they must not keep
    // channel numbers of a closed device.
    for (auto& p : active_) p->channel = -1;
    device_.reset();
}

AudioDevice* AudioSystem::device() {
    if (!triedDevice_) {
        // Set before the attempt, so a failed or unwanted open is not repeated, or logged again,
        // at every play().
        triedDevice_ = true;
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        const bool wanted = !Application::isHeadless() || (driver && *driver);
        if (!wanted) {
            Debug::logDebug("Audio: headless without SDL_AUDIODRIVER, running silent");
        } else {
            std::string error;
            device_ = AudioDevice::open(&error);
            if (device_) Debug::logDebug("Audio: 44100 Hz float stereo on driver " + device_->driverName());
            else Debug::log("Audio: no output device (" + error + "), running silent");
        }
    }
    return device_.get();
}

bool AudioSystem::deviceOpen() { return device() != nullptr; }

int AudioSystem::busyChannels() const { return device_ ? device_->busyChannels() : 0; }

std::string AudioSystem::driverName() const { return device_ ? device_->driverName() : std::string(); }

// The factors multiply: volume 0.5, scale 0.5, group 0.8 and master 1 give 0.2. Mute only zeroes
// the gain, so the voice keeps running and unmuting picks it up in place.
float AudioSystem::gainOf(const AudioPlayback& p) const {
    return p.mute ? 0.0f : p.volume * p.scale * groupVolume(p.group) * master_;
}

void AudioSystem::setPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (!device_) return;
    // Combines both pauses, so lifting the listener's pause leaves a source held by its own
    // pause() silent.
    for (auto& p : active_)
        if (p->channel >= 0) device_->voice(p->channel).setPaused(paused_ || p->paused);
}

void AudioSystem::setMasterVolume(float volume) {
    // A value that is not finite becomes 0 here, whereas AudioSource keeps its previous one.
    master_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    for (auto& p : active_) refresh(*p);
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
    groups_[std::size_t(group)] = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    for (auto& p : active_) refresh(*p);
}

void AudioSystem::play(const std::shared_ptr<AudioPlayback>& p, double delaySeconds) {
    // A restart drops the old channel to fade out by itself, and the new voice gets another one.
    stop(*p);
    if (!p->clip || p->orphaned) return;
    device();  // first use opens it, so a missing device is reported now
    p->paused = false;
    p->position = 0;
    p->delay = std::max(0.0, delaySeconds);
    p->startFrame = Time::frameCount();
    p->state = p->delay > 0 ? AudioPlayback::State::Scheduled : AudioPlayback::State::Playing;
    if (p->state == AudioPlayback::State::Playing) startVoice(*p);
    // A stopped record stays listed until the next sweep; without this check, a restart before
    // then would list it twice and advance it at double speed.
    if (!p->listed) {
        p->listed = true;
        active_.push_back(p);
    }
}

void AudioSystem::startVoice(AudioPlayback& p) {
    if (!device_ || !p.clip) return;
    p.clip->frames();  // a deferred clip is made here, on the main thread, never in the mixer
    Voice::Start s;
    s.clip = p.clip;
    s.position = p.position;
    s.pitch = p.pitch;
    s.gain = gainOf(p);
    s.loop = p.loop;
    s.paused = paused_ || p.paused;
    p.channel = device_->play(s);
    if (p.channel < 0) Debug::logDebug("Audio: all channels busy, '" + p.clip->name() + "' not heard");
}

// The channel number is forgotten at once, though the device still fades it, since that channel
// may later carry another sound. The record stays in active_, which lets sweep() call this while
// erasing.
void AudioSystem::stop(AudioPlayback& p) {
    if (device_ && p.channel >= 0) device_->stop(p.channel);
    p.channel = -1;
    p.state = AudioPlayback::State::Stopped;
    p.paused = false;
    p.position = 0;
    p.delay = 0;
}

void AudioSystem::setSourcePaused(AudioPlayback& p, bool paused) {
    p.paused = paused;
    if (device_ && p.channel >= 0) device_->voice(p.channel).setPaused(paused_ || p.paused);
}

void AudioSystem::refresh(AudioPlayback& p) {
    if (!device_ || p.channel < 0) return;
    Voice& v = device_->voice(p.channel);
    v.setGain(gainOf(p));
    v.setPitch(p.pitch);
    v.setLoop(p.loop);
}

void AudioSystem::onInput() {
    advance(Time::unscaledDeltaTime(), Time::frameCount());
    sweep();
    if (device_) device_->update();
}

void AudioSystem::onEndOfFrame() { sweep(); }

void AudioSystem::advance(float dt, unsigned long long frame) {
    if (paused_) return;
    for (auto& sp : active_) {
        AudioPlayback& p = *sp;
        if (p.orphaned || p.state == AudioPlayback::State::Stopped || p.paused || p.startFrame == frame) continue;
        if (p.state == AudioPlayback::State::Scheduled) {
            p.delay -= dt;
            if (p.delay > 0) continue;
            // With 0.010 s of delay left, a 0.016 s frame and pitch 2, delay becomes -0.006 and
            // the clip starts 0.012 s in.
            p.position = -p.delay * p.pitch;  // the part of the frame after the start
            p.delay = 0;
            p.state = AudioPlayback::State::Playing;
            startVoice(p);
        } else {
            p.position += double(dt) * p.pitch;
        }
        // A loop nobody can hear, of a clip not made yet, never ends: its play
        // head can wrap later, so a headless run need not make the clip for it.
        if (p.loop && !device_ && !p.clip->madeYet()) continue;
        const double length = p.clip->length();
        if (p.position < length) continue;
        // A loop of zero length ends like a one-shot, as fmod by 0 gives NaN. Otherwise the
        // overshoot is kept: 2.03 s into a 2 s clip wraps to 0.03, even if the step spans several
        // rounds.
        if (p.loop && length > 0) {
            p.position = std::fmod(p.position, length);
        } else {
            // Ended: the voice plays out its last few milliseconds by itself.
            if (device_ && p.channel >= 0) device_->release(p.channel);
            p.channel = -1;
            p.state = AudioPlayback::State::Stopped;
            p.position = 0;
        }
    }
}

void AudioSystem::sweep() {
    std::erase_if(active_, [&](const std::shared_ptr<AudioPlayback>& p) {
        // Stopping an orphan first lets the test below drop it in the same pass. Clearing listed
        // allows a later play() to add the record again.
        if (p->orphaned && p->state != AudioPlayback::State::Stopped) stop(*p);
        if (p->state != AudioPlayback::State::Stopped) return false;
        p->listed = false;
        return true;
    });
}

}  // namespace engine
