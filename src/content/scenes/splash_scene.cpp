#include "content/build_list.hpp"
#include "engine/audio/audio_clips.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/state/bg_sound_controller.hpp"
#include "game/state/game_tags.hpp"
#include "game/state/ram_status.hpp"
#include "game/state/splash_panel.hpp"

namespace content {

void buildSplash(engine::Scene& scene) {
    scene.create("SplashPanel").add<SplashPanel>();
    scene.create("RamStatus").add<RamStatus>();
    // The music plays on from here through every scene: the controller keeps
    // this object alive and removes the copies later scenes bring.
    auto& music = scene.create("BgSound", {.tag = "Music"});
    music.add<BgSoundController>();
    music.add<engine::AudioSource>(engine::AudioClips::music())
        .setLoop(true)
        .setVolume(0.6f)
        .setGroup(engine::AudioGroup::Music)
        .setPlayOnAwake(true);
}

}  // namespace content
