#pragma once
// Plays a clip from a GameObject. Copying (instantiate) copies the settings,
// not the play state. Audio time is real frame time: it runs on at time
// scale 0 and stops while the listener is paused (AudioListener).
//
// A source stops when its object is deactivated or destroyed; one on an
// object kept with dontDestroyOnLoad plays on through scene loads.
//
// Besides its clip a source plays one-shots (playOneShot): other clips over
// whatever it plays, several at once, each to its end. They follow the
// source's volume, pitch, mute and group, also when these change while they
// sound, and stop(), pause(), unPause(), deactivation and destruction act on
// them as on the clip.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_playback.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    explicit AudioSource(AudioClipPtr clip);
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    // Setters return the source, so a builder can chain them.
    const AudioClipPtr& clip() const { return p_->clip; }
    AudioSource& setClip(AudioClipPtr clip);  // stops what plays
    float volume() const { return p_->volume; }
    AudioSource& setVolume(float v);  // 0..1, linear; 1 by default
    float pitch() const { return p_->pitch; }
    // Playback speed 0..3 (2 is an octave up and ends twice as soon); takes
    // effect at once, also while playing. 1 by default.
    AudioSource& setPitch(float p);
    bool loop() const { return p_->loop; }
    AudioSource& setLoop(bool on);
    bool mute() const { return p_->mute; }
    AudioSource& setMute(bool on);  // silent, but plays and times on
    AudioGroup group() const { return p_->group; }
    AudioSource& setGroup(AudioGroup g);  // whose volume scales it (AudioListener); Effects by default
    bool playOnAwake() const { return playOnAwake_; }
    // Plays each time the object becomes active, the first time included. Off by default.
    AudioSource& setPlayOnAwake(bool on) {
        playOnAwake_ = on;
        return *this;
    }

    // Starts the clip from its beginning (restarts it when playing); resumes
    // it instead when pause() held it. Ignored on an inactive object.
    void play();
    // Starts after `seconds` of audio time; isPlaying() is true meanwhile.
    void playDelayed(float seconds);
    // Plays `clip` once at volume() x volumeScale (0..1) over the clip and
    // the other one-shots, stopping none. Ignored on an inactive object.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1);
    void stop();     // the clip and the one-shots
    void pause();    // holds the position; isPlaying() turns false
    void unPause();  // goes on from where pause() held it

    // True from play() until stop(), pause() or the end of a non-looping clip.
    bool isPlaying() const;
    bool isPaused() const { return p_->paused && p_->state != AudioPlayback::State::Stopped; }
    float time() const { return float(p_->position); }  // seconds into the clip
    int oneShotsPlaying() const;  // sounding or held by a pause

    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;

private:
    bool usable() const;
    void refresh();
    void pruneOneShots();

    std::shared_ptr<AudioPlayback> p_;
    std::vector<std::shared_ptr<AudioPlayback>> oneShots_;
    bool playOnAwake_ = false;
};

}  // namespace engine
