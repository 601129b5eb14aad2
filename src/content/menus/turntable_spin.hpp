#pragma once
// Turns its object about its own up axis in real time: a showroom podium
// that keeps turning while nobody drags.
#include "engine/core/script.hpp"

namespace content::menus {

class TurntableSpin : public engine::Script {
public:
    float degreesPerSecond = 14;

    void update() override;
};

}  // namespace content::menus
