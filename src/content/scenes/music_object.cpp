/*
 * Puts the sound controller and a looping music source on one object tagged "Music". The source
 * starts by itself on awake, and the object is returned so the caller can keep configuring it.
 */
#include "content/build_list.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/state/bg_sound_controller.hpp"
#include "game/state/game_tags.hpp"

namespace content {

engine::GameObject& buildMusicObject(engine::Scene& scene) {
    auto& music = scene.create("BgSound", {.tag = "Music"});
    music.add<BgSoundController>();
    music.add<engine::AudioSource>(engine::AudioClips::music())
        .setLoop(true)
        .setVolume(0.6f)
        .setGroup(engine::AudioGroup::Music)
        .setPlayOnAwake(true);
    return music;
}

}  // namespace content
