#pragma once
// On a desktop the match starts on the keyboard, or on the controller when
// one is plugged in: the on-screen car controls stay hidden until the first
// touch, when ControlDeviceSwitch brings them. On a phone they show from
// the start, as the flow manager sets. Its start must come after the flow
// manager's and the ControlDeviceSwitch's.
#include <string_view>

#include "engine/core/script.hpp"

namespace content::gameplay {

class DesktopControls : public engine::Script {
public:
    static constexpr int executionOrder = 10;

    // Whether a platform (as SDL names it) is a touch-screen phone or tablet.
    static bool touchPlatform(std::string_view platform);

protected:
    void start() override;
};

}  // namespace content::gameplay
