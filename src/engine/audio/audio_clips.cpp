#include "engine/audio/audio_clips.hpp"

#include <future>

#include "engine/audio/synth.hpp"

namespace engine {
namespace {

template <class Make>
AudioClipPtr once(Make make) {
    // Function-local statics are made once, also when threads race for them.
    static const AudioClipPtr clip = std::make_shared<const AudioClip>(make());
    return clip;
}

}  // namespace

AudioClipPtr AudioClips::buttonClick() { return once([] { return synth::buttonClick(); }); }
AudioClipPtr AudioClips::engineNote() { return once([] { return synth::engineNote(); }); }
AudioClipPtr AudioClips::boostRoar() { return once([] { return synth::boostRoar(); }); }
AudioClipPtr AudioClips::ballHit() { return once([] { return synth::ballHit(); }); }
AudioClipPtr AudioClips::whistle() { return once([] { return synth::whistle(); }); }
AudioClipPtr AudioClips::goalHorn() { return once([] { return synth::goalHorn(); }); }
AudioClipPtr AudioClips::music() { return once([] { return synth::music(); }); }

void AudioClips::warmUp() {
    // The tune is the slow one: make it beside the others.
    auto tune = std::async(std::launch::async, [] { music(); });
    buttonClick();
    engineNote();
    boostRoar();
    ballHit();
    whistle();
    goalHorn();
    tune.get();
}

}  // namespace engine
