#pragma once
// Hides its own object 0.95 s of game time after each time it is shown; while
// the game is paused it stays up until game time runs again.
#include "engine/core/game_object.hpp"
#include "engine/core/script.hpp"

class DisableAdUi : public engine::Script {
public:
    void onEnable() override { startRoutine(disableui()); }

    engine::Routine disableui() {
        co_await engine::seconds(0.95f);
        gameObject().setActive(false);
    }
};
