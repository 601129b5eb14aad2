// carfootball: the game's entry point. Parses the command line, then runs the
// game in a window or headless.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

#include "app/run.hpp"

int main(int argc, char** argv) {
    app::RunOptions o;
    CLI::App cli{"carfootball - drive a rocket car, score goals"};
    cli.add_flag("--headless", o.headless, "run without a window, sound or GPU");
    cli.add_option("--seconds", o.seconds, "stop after this many seconds");
    cli.add_option("--frames", o.frames, "stop after this many frames");
    cli.add_option("--data-dir", o.dataDir, "folder for saves and logs (default: the per-user data folder)");
    cli.add_option("--seed", o.seed, "seed for random numbers");
    cli.add_option("--scene", o.scene, "start in the named scene");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return app::run(o);
}
