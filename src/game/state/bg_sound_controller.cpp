#include "game/state/bg_sound_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

void BgSoundController::awake() {
    if (Instance && Instance != this) {
        // Out of the way at once, so scripts that look for the music by its
        // tag this frame find the one that plays on.
        gameObject().setTag("Untagged");
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
    engine::dontDestroyOnLoad(gameObject());
}

void BgSoundController::onDestroy() {
    // Only the end of the process removes the survivor; forget it then so a
    // new application run starts without a stale instance.
    if (Instance == this) Instance = nullptr;
}
