#include "engine/audio/audio_clips.hpp"

#include <future>

#include "engine/audio/synth.hpp"

namespace engine {
namespace {

template <class Make>
AudioClipPtr once(Make make) {
    // Made the first time a clip is read (see AudioClip::deferred), once,
    // also when threads race for it.
    static const AudioClipPtr clip = AudioClip::deferred(make);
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
    auto tune = std::async(std::launch::async, [] { music()->frames(); });
    for (const AudioClipPtr& clip : {buttonClick(), engineNote(), boostRoar(), ballHit(), whistle(), goalHorn()})
        clip->frames();
    tune.get();
}

}  // namespace engine
