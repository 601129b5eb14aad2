#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct RunOptions {
    bool headless = false;
    bool fullscreen = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    std::string scene;
    std::string screenshot;
    std::string adsConfig;
    std::string analyticsUrl;
    std::string promoBase;
    std::string sandbox;     // "1v1", "2v2" or "3v3": start in the "Sandbox" scene
    bool autopilot = false;  // the sandbox's computer driver drives the player's car
};

// Runs the game until it quits or a stop condition is met; the exit code.
int run(const RunOptions& options);

}  // namespace app
