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
};

// Runs the game until it quits or a stop condition is met; the exit code.
int run(const RunOptions& options);

}  // namespace app
