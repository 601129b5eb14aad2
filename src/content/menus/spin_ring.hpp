#pragma once
// Turns its object about the screen's z axis in real time, so the loading
// ring keeps turning while a scene change freezes or slows game time.
#include "engine/core/script.hpp"

namespace content::menus {

class SpinRing : public engine::Script {
public:
    float degreesPerSecond = -300;  // negative: clockwise on screen

    void update() override;
};

}  // namespace content::menus
