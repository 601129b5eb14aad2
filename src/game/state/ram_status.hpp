#pragma once
// Picks the graphics quality profile from the device's memory size, once,
// when its scene starts; the profile stays for the rest of the process.
// On top of the profile: a level given on the command line replaces it, and
// without one a software rasterizer caps it (a CPU-drawn frame at the top
// levels is unplayable). The player's saved choice is applied after this.
#include <optional>

#include "engine/core/script.hpp"

class RamStatus : public engine::Script {
public:
    static constexpr int kSoftwareRasterizerCap = 2;

    int deviceMem = 0;                        // MB, read when the object wakes
    int deviceMemNeededForMediumDevices = 0;  // at least this: highest profile
    int deviceMemNeededForLowerDevices = 0;   // at most this: low profile

    void awake() override;
    void start() override { callMethod(); }

    void callMethod();
    int returnMem() const;

    // The level of `--quality`, for every later profile pick; nullopt: none.
    static void setCommandLineLevel(std::optional<int> level);
    static std::optional<int> commandLineLevel();

private:
    void adjustProfile();
};
