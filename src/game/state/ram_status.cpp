/*
 * Turns the memory size into a quality level and shadow mode, then lets adjustProfile override the
 * result. awake must run before callMethod, because it fills in the thresholds the choice compares
 * against. The command-line level and the once-only log flag are shared by all instances in the
 * process.
 */
#include "game/state/ram_status.hpp"

#include <algorithm>
#include <string>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/services.hpp"
#include "engine/render/window.hpp"

using engine::Debug;
using engine::QualitySettings;
using engine::ShadowQuality;

namespace {

std::optional<int> gCommandLineLevel;
bool gCapLogged = false;

// The open window's GL driver draws on the CPU; false headless (nothing is drawn).
const engine::Window* softwareWindow() {
    if (!engine::Application::exists()) return nullptr;
    const engine::Window* w = engine::Application::current().findSubsystem<engine::Window>();
    return w && w->softwareRasterizer() ? w : nullptr;
}

}  // namespace

void RamStatus::setCommandLineLevel(std::optional<int> level) {
    // Out-of-range levels are pulled to the nearest valid one, so -3 becomes 0; nullopt passes
    // through and clears an earlier choice.
    if (level) level = std::clamp(*level, 0, QualitySettings::kLevelCount - 1);
    gCommandLineLevel = level;
}

std::optional<int> RamStatus::commandLineLevel() { return gCommandLineLevel; }

// Until this runs both thresholds are 0, and any positive memory size would pick the highest
// profile.
void RamStatus::awake() {
    deviceMemNeededForMediumDevices = 6144;
    deviceMemNeededForLowerDevices = 3072;
    deviceMem = returnMem();
}

int RamStatus::returnMem() const { return engine::SystemInfo::systemMemorySize(); }

void RamStatus::callMethod() {
    const int m = returnMem();
    // Both bounds are exclusive: 4096 MB lands here, 6144 falls through to the highest profile and
    // 3072 to the low one.
    if (m < deviceMemNeededForMediumDevices && m > deviceMemNeededForLowerDevices) {
        Debug::log("MediumSettings");
        QualitySettings::setQualityLevel(2, true);
        // Set after the level, since choosing a level brings that level's own shadow mode with it.
        QualitySettings::setShadows(ShadowQuality::Disable);
        Debug::log("LessThanRequired RAM : " + std::to_string(deviceMem));
    } else if (m > deviceMemNeededForLowerDevices) {
        Debug::log("HighestSettings");
        QualitySettings::setQualityLevel(5, true);
        QualitySettings::setShadows(ShadowQuality::All);
        Debug::log("MoreThanRequired RAM : " + std::to_string(deviceMem));
    } else {
        Debug::log("LowSettings");
        QualitySettings::setQualityLevel(0, true);
        QualitySettings::setShadows(ShadowQuality::Disable);
        Debug::log("LessThanRequired RAM : " + std::to_string(deviceMem));
    }
    adjustProfile();
}

void RamStatus::adjustProfile() {
    // Returning here skips the cap, so a level asked for explicitly holds on a software rasterizer
    // too.
    if (gCommandLineLevel) {
        QualitySettings::setQualityLevel(*gCommandLineLevel, true);
        Debug::log("quality: level " + std::to_string(*gCommandLineLevel) + " from the command line");
        return;
    }
    const engine::Window* w = softwareWindow();
    // Levels at or below the cap keep the profile's shadow choice; of the three profiles only
    // level 5 is lowered.
    if (!w || QualitySettings::getQualityLevel() <= kSoftwareRasterizerCap) return;
    // The level's own shadow mode comes with it: the profile's choice was for a faster device.
    QualitySettings::setQualityLevel(kSoftwareRasterizerCap, true);
    if (!gCapLogged)
        Debug::log("quality: capped at level " + std::to_string(kSoftwareRasterizerCap) + " on a software rasterizer (" +
                   w->glDescription() + ")");
    gCapLogged = true;
}
