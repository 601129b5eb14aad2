#pragma once
// Keeps one background-music object for the whole process: the first to wake
// stays across scene loads, every later copy a scene brings removes itself.
#include "engine/core/script.hpp"

class BgSoundController : public engine::Script {
public:
    static inline BgSoundController* Instance = nullptr;

    void awake() override;
    void onDestroy() override;
};
