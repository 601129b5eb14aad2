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
    bool autopilot = false;  // a computer driver drives the player's car (and, in a match, a bot presses its buttons)
    // A match straight from the command line ("GamePlay" in test mode).
    std::optional<int> mode, level, arena, vehicle;
    std::optional<int> quality;  // graphics level 0-5 over the device profile's (a saved choice still wins)
    bool match() const { return mode || level || arena || vehicle; }
};

// Runs the game until it quits or a stop condition is met; the exit code.
int run(const RunOptions& options);

}  // namespace app
