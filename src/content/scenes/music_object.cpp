/*
 * Builds the tagged object that carries the looping tune. The source is told not to play on awake,
 * so the tune waits for MusicStart, which looks that source up and starts it.
 */
#include "content/build_list.hpp"
#include "content/scenes/music_start.hpp"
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
        .setPlayOnAwake(false);
    music.add<MusicStart>();
    return music;
}

}  // namespace content
