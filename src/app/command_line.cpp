/*
 * Declares each option against a field of the caller's RunOptions, lets CLI11 parse the words into
 * them, then fills in the one default that depends on how an option was written. The result tells
 * the caller whether to go on: no value means run with these options, a number means stop with
 * that exit code.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <string>

#include "content/arenas/arenas.hpp"

namespace app {

// The first word of argv is taken as the program's name, not as an option. After a refusal, o may
// already hold some of the values given, so use it only when nullopt comes back.
std::optional<int> parseCommandLine(int argc, const char* const* argv, RunOptions& o) {
    CLI::App cli{"carfootball - drive a rocket car, score goals"};
    cli.add_flag("--headless", o.headless, "run without a window, sound or GPU");
    cli.add_option("--seconds", o.seconds, "stop after this many seconds");
    cli.add_option("--frames", o.frames, "stop after this many frames");
    cli.add_option("--data-dir", o.dataDir, "folder for saves and logs (default: the per-user data folder)");
    cli.add_option("--seed", o.seed, "seed for random numbers");
    cli.add_option("--scene", o.scene, "start in the named scene (Splash, MainMenu, AdsDemo, ...)");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame (with --frames N)");
    cli.add_option("--ads-config", o.adsConfig, "JSON file that sets the advert networks' behaviour");
    cli.add_option("--analytics-url", o.analyticsUrl, "collector that receives the analytics events");
    cli.add_option("--promo-base", o.promoBase, "base address of the cross-promotion records");
    cli.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 toggles)");
    // The format may be left out ("--sandbox --frames 120"): 2v2.
    CLI::Option* sandbox = cli.add_option("--sandbox", o.sandbox, "play the football sandbox: 1v1, 2v2 (default) or 3v3")
                               ->expected(0, 1)
                               ->check(CLI::IsMember({"1v1", "2v2", "3v3"}));
    cli.add_flag("--autopilot", o.autopilot,
                 "a computer driver drives your car; in a match a bot also answers the panels, level after level");
    cli.add_option("--mode", o.mode, "start a match in this mode: 1 penalty, 2 quick, 3 tournament")
        ->check(CLI::Range(1, 3));
    cli.add_option("--level", o.level, "start a match at this level, 1 to 10")->check(CLI::Range(1, 10));
    // The help text and the check both read envCount(), so the advertised range and the accepted
    // one stay the same when arenas are added.
    cli.add_option("--arena", o.arena, "start a match in this arena, 1 to " + std::to_string(content::arenas::envCount()))
        ->check(CLI::Range(1, content::arenas::envCount()));
    cli.add_option("--quality", o.quality,
                   "graphics quality level, 0 (fastest) to 5, in place of the device's profile; a level chosen in the settings wins")
        ->check(CLI::Range(0, 5));
    cli.add_option("--vehicle", o.vehicle, "start a match with this car, 1 to 5")->check(CLI::Range(1, 5));
    try {
        // Values are converted, checked and stored here, not where the options are declared:
        // "--level 11" throws at this call and ends as exit code 2.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; a bad option or value is a usage error, reported before anything starts.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // A bare "--sandbox" is counted but leaves the text empty. Without the count test, a run that
    // never named the option would get "2v2" as well.
    if (sandbox->count() > 0 && o.sandbox.empty()) o.sandbox = "2v2";
    return std::nullopt;
}

}  // namespace app
