// carfootball: the game's entry point. Reads the command line, then runs the
// game in a window or headless.
#include "app/command_line.hpp"
#include "app/run.hpp"

int main(int argc, char** argv) {
    app::RunOptions options;
    if (const std::optional<int> stop = app::parseCommandLine(argc, argv, options)) return *stop;
    return app::run(options);
}
