#pragma once
// Which device the player's car listens to, by what the player used last: a
// touch on the screen (or a mouse click) brings the on-screen controls, a
// moved stick, trigger or controller button the game controller. It starts
// on the controller when one is plugged in, else on the on-screen controls,
// as a match does. The keyboard drives under either.
#include "engine/core/script.hpp"

namespace content::play {

class ControlDeviceSwitch : public engine::Script {
protected:
    void start() override;
    void update() override;
};

}  // namespace content::play
