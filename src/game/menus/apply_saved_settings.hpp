#pragma once
// Puts the player's saved settings in force when its scene starts: after the
// device's quality profile (RamStatus, order 0) on the splash, so a quality
// the player chose wins over the profile.
#include "engine/core/script.hpp"

class ApplySavedSettings : public engine::Script {
public:
    static constexpr int executionOrder = 10;

protected:
    void start() override;
};
