// Headless match simulation speed: the 2v2 sandbox with four computer
// drivers (the player's car on autopilot), stepped in 0.1 s frames (five
// fixed steps each), as game seconds per wall-clock second on one core;
// then the cost of one fixed step with six cars (3v3).
//
// Then the real match scene: quick level 5 (2 v 2) with every match script
// running, the autopilot in the player's car, as the same figure; matches
// are played back to back until as many game seconds have passed.
//
// Then the same in Sunset Bowl, the arena whose harbour town and fortress
// carry the props, soldiers, traffic and boats: its ratio to the plain arena.
//
// Last, a plain-Bullet world of six stock raycast cars and a ball
// (bullet_reference.hpp) over the same game time as 3v3: the ratios to it
// let figures from different machines be compared.
//
// --only runs one of the two (for a profiler); --cpu times with the
// thread's CPU clock instead of the wall clock (what a busy machine's other
// work takes of the core does not count; "real time" then means CPU time).
//
//   match_sim [--seconds N] [--seed S] [--only sandbox|gameplay] [--cpu]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/sandbox/sandbox.hpp"
#include "engine/audio/audio_clips.hpp"
#include "bullet_reference.hpp"
#include "gameplay_run.hpp"
#include "engine/core/application.hpp"
#include "engine/physics/physics_world.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/car_physics.hpp"

namespace {

struct Run {
    double wallSeconds = 0;
    double gameSeconds = 0;
    unsigned long long steps = 0;
    int blue = 0, orange = 0;
    unsigned long long closedForm = 0, general = 0;
};

// Game seconds per wall second of the plain-Bullet world, and its cost of one step.
struct Reference {
    double timesRealTime = 0;
    double microsPerStep = 0;
};

Reference simulateReference(float seconds) {
    bench::BulletReference world;
    const int steps = int(seconds / bench::BulletReference::kStep);
    const double t0 = bench::benchSeconds();
    for (int i = 0; i < steps; ++i) world.step();
    const double wall = bench::benchSeconds() - t0;
    return {steps * double(bench::BulletReference::kStep) / wall, wall * 1e6 / steps};
}

constexpr int kHarbourArena = 3;

// Quick level 5 in one arena, match after match until `seconds` of play.
struct Played {
    double game = 0, wall = 0, load = 0;
    int matches = 0, scored = 0, conceded = 0;
    double timesRealTime() const { return game / wall; }
};

Played playFor(float seconds, std::uint32_t seed, int arena, const std::string& dir) {
    Played p;
    for (std::uint32_t s = seed; p.game < seconds; ++s, ++p.matches) {
        const bench::MatchRun r = bench::playLevel(2, 5, s, seconds - p.game, dir, arena);
        p.game += r.gameSeconds;
        p.wall += r.wallSeconds;
        p.load += r.loadSeconds;
        p.scored += r.scored;
        p.conceded += r.conceded;
    }
    return p;
}

Run simulate(const char* format, float seconds, std::uint32_t seed, const std::string& dataDir) {
    engine::AppOptions a;
    a.dataDir = dataDir;
    a.seed = seed;
    a.logToStderr = false;
    a.logFile = false;
    a.headless = true;
    engine::Application app(a);
    sandbox::SandboxOptions o = *sandbox::SandboxOptions::forFormat(format);
    o.seed = seed;
    o.playerAutopilot = true;
    o.visuals = false;
    sandbox::SandboxMatch& match = sandbox::buildSandbox(app.activeScene(), o);
    app.step(0.1f);  // wake everything up before the clock starts

    const auto before = engine::PhysicsWorld::current().stepCount();
    const double t0 = bench::benchSeconds();
    const int frames = int(seconds / 0.1f);
    for (int i = 0; i < frames; ++i) app.step(0.1f);
    Run r;
    r.wallSeconds = bench::benchSeconds() - t0;
    r.gameSeconds = frames * 0.1;
    r.steps = engine::PhysicsWorld::current().stepCount() - before;
    r.blue = match.score(sandbox::Team::Blue);
    r.orange = match.score(sandbox::Team::Orange);
    for (const auto& slot : match.cars)
        if (auto* p = slot.car->get<vehicle::CarController>()->physics()) {
            r.closedForm += p->raycaster().closedFormCasts();
            r.general += p->raycaster().generalCasts();
        }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 600;
    std::uint32_t seed = 1;
    std::string only;  // "sandbox" or "gameplay": just that part, for a profiler
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::strtof(argv[++i], nullptr);
        else if (!std::strcmp(argv[i], "--seed")) seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--only")) only = argv[++i];
    }
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--cpu")) bench::timeOnCpuClock() = true;
    const std::string dir = (std::filesystem::temp_directory_path() / "cf-match-sim").string();
    std::filesystem::create_directories(dir);

    Run duo, trio;
    if (only != "gameplay") {
        duo = simulate("2v2", seconds, seed, dir);
        std::printf("2v2: %.0fx real time (%.0f game s in %.3f s wall, %llu steps, score %d-%d, wheel probes %llu closed-form / %llu general)\n",
                    duo.gameSeconds / duo.wallSeconds, duo.gameSeconds, duo.wallSeconds, duo.steps, duo.blue,
                    duo.orange, duo.closedForm, duo.general);
    }
    if (only.empty()) {
        trio = simulate("3v3", seconds / 4, seed, dir);
        std::printf("3v3: %.1f us per fixed step with 6 cars (%.0fx real time)\n", trio.wallSeconds * 1e6 / double(trio.steps),
                    trio.gameSeconds / trio.wallSeconds);
    }
    Reference ref;
    if (only.empty()) {
        ref = simulateReference(seconds / 4);
        std::printf("bullet reference (6 stock raycast cars + ball): %.0fx real time, %.1f us per step; "
                    "3v3 step / reference step %.2f, 2v2 / reference %.2f\n",
                    ref.timesRealTime, ref.microsPerStep, trio.wallSeconds * 1e6 / double(trio.steps) / ref.microsPerStep,
                    (duo.gameSeconds / duo.wallSeconds) / ref.timesRealTime);
    }
    if (only == "sandbox") {
        std::filesystem::remove_all(dir);
        return 0;
    }

    // The match scene: level after level of quick 5 until `seconds` of play.
    // What a process makes once (the sounds, the art's pictures) is made
    // first, as the game does at start-up: the figure is the match's cost
    // per game second, like the sandbox's.
    engine::AudioClips::warmUp();
    bench::playLevel(2, 5, seed, 0, dir + "/gameplay");
    const Played plain = playFor(seconds, seed, 1, dir + "/gameplay");
    std::printf("gameplay quick 5: %.0fx real time (%.0f game s in %.3f s wall over %d matches",
                plain.timesRealTime(), plain.game, plain.wall, plain.matches);
    if (duo.wallSeconds > 0)
        std::printf("; %.0f %% of 2v2", 100.0 * plain.timesRealTime() / (duo.gameSeconds / duo.wallSeconds));
    std::printf("; scene load %.1f ms a match; goals %d-%d)\n", 1000.0 * plain.load / plain.matches, plain.scored,
                plain.conceded);
    if (ref.timesRealTime > 0)
        std::printf("gameplay quick 5 / bullet reference: %.2f\n", plain.timesRealTime() / ref.timesRealTime);
    bench::playLevel(2, 5, seed, 0, dir + "/gameplay", kHarbourArena);  // its art and town made once, as above
    const Played harbour = playFor(seconds, seed, kHarbourArena, dir + "/gameplay");
    std::printf("gameplay quick 5 in Sunset Bowl (harbour town, fortress): %.0fx real time (%d matches; "
                "%.0f %% of the plain arena's figure)\n",
                harbour.timesRealTime(), harbour.matches, 100.0 * harbour.timesRealTime() / plain.timesRealTime());
    std::filesystem::remove_all(dir);
    return 0;
}
