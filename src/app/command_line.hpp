#pragma once
// The game's command line, read into RunOptions.
#include <optional>

#include "app/run.hpp"

namespace app {

// Fills `options` from argv. Returns an exit code when the program should stop
// here (--help printed: 0; a bad option, reported on stderr: non-zero), else
// nothing.
std::optional<int> parseCommandLine(int argc, const char* const* argv, RunOptions& options);

}  // namespace app
