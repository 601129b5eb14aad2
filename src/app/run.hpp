#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct RunOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string dataDir;
    std::optional<std::uint32_t> seed;
    std::string scene;
};

// Runs the game until it quits or a stop condition is met; the exit code.
int run(const RunOptions& options);

}  // namespace app
