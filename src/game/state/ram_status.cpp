/*
 * Compares the device's memory with two limits and applies one of three quality levels with
 * matching shadows. awake sets the limits and must run before callMethod, which start triggers.
 */
#include "game/state/ram_status.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"

using engine::Debug;
using engine::QualitySettings;
using engine::ShadowQuality;

void RamStatus::awake() {
    deviceMemNeededForMediumDevices = 6144;
    deviceMemNeededForLowerDevices = 3072;
    deviceMem = returnMem();
}

int RamStatus::returnMem() const { return engine::SystemInfo::systemMemorySize(); }

void RamStatus::callMethod() {
    const int m = returnMem();
    // Both bounds are exclusive: 4096 is medium, exactly 6144 falls through to the highest
    // profile, and exactly 3072 ends in the low one.
    if (m < deviceMemNeededForMediumDevices && m > deviceMemNeededForLowerDevices) {
        Debug::log("MediumSettings");
        QualitySettings::setQualityLevel(2, true);
        QualitySettings::setShadows(ShadowQuality::Disable);
        Debug::log("LessThanRequired RAM : " + std::to_string(deviceMem));
    } else if (m > deviceMemNeededForLowerDevices) {
        Debug::log("HighestSettings");
        QualitySettings::setQualityLevel(5, true);
        QualitySettings::setShadows(ShadowQuality::All);
        Debug::log("MoreThanRequired RAM : " + std::to_string(deviceMem));
    } else {
        Debug::log("LowSettings");
        // The quality level goes first and the shadow setting after it, so the explicit shadow
        // choice has the last word.
        QualitySettings::setQualityLevel(0, true);
        QualitySettings::setShadows(ShadowQuality::Disable);
        Debug::log("LessThanRequired RAM : " + std::to_string(deviceMem));
    }
}
