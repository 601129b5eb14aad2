#include "game/state/bg_sound_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

void BgSoundController::awake() {
    if (Instance && Instance != this) {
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
