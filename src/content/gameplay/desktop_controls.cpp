/*
 * Chooses the controller type once, when the match starts, and leaves phones and tablets as they
 * are.
 */
#include "content/gameplay/desktop_controls.hpp"

#include "engine/core/services.hpp"
#include "engine/input/input.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace content::gameplay {

using vehicle::ControllerType;
using vehicle::VehicleSettings;

// The match is exact and case-sensitive; any other name counts as a desktop, even one with a touch
// screen.
bool DesktopControls::touchPlatform(std::string_view platform) { return platform == "Android" || platform == "iOS"; }

void DesktopControls::start() {
    if (touchPlatform(engine::SystemInfo::operatingSystem())) return;
    VehicleSettings::setControllerType(engine::Input::controllerCount() > 0 ? ControllerType::Gamepad
                                                                             : ControllerType::Keyboard);
}

}  // namespace content::gameplay
