#pragma once
// Picks the graphics quality profile from the device's memory size, once,
// when its scene starts; the profile stays for the rest of the process.
#include "engine/core/script.hpp"

class RamStatus : public engine::Script {
public:
    int deviceMem = 0;                        // MB, read when the object wakes
    int deviceMemNeededForMediumDevices = 0;  // at least this: highest profile
    int deviceMemNeededForLowerDevices = 0;   // at most this: low profile

    void awake() override;
    void start() override { callMethod(); }

    void callMethod();
    int returnMem() const;
};
