#pragma once
// The first scene: shows the splash for 3 s of game time, then loads the
// scene at position 1 of the build list (the main menu).
#include "engine/core/script.hpp"

class SplashPanel : public engine::Script {
public:
    void start() override { startRoutine(changeScene()); }
    engine::Routine changeScene();
};
