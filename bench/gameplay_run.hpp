#pragma once
// Plays one level of the real "GamePlay" scene headless with the autopilot
// (a computer driver in the player's car, a bot on the panels) until its
// result, in 0.1 s frames. Shared by the match benchmarks.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench_game.hpp"
#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/state/game_constants.hpp"

namespace bench {

// The clock a benchmark's figures are timed with: the wall clock, or this
// thread's CPU time (on a shared machine, time the core spent on other
// work then does not count).
inline bool& timeOnCpuClock() {
    static bool on = false;
    return on;
}

inline double benchSeconds() {
    if (timeOnCpuClock()) {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct MatchRun {
    bool won = false;
    bool decided = false;
    int scored = 0, conceded = 0;
    double gameSeconds = 0;   // from the end of the set-up to the result
    double wallSeconds = 0;
    double loadSeconds = 0;   // building and starting the scene
};

inline MatchRun playLevel(int mode, int level, std::uint32_t seed, double maxGameSeconds, const std::string& dataDir,
                          int arena = 1) {
    engine::Application app(freshRun(benchMatch(mode, level, true, seed, arena), dataDir, seed, true));
    MatchRun r;
    const double t0 = benchSeconds();
    app.loadSceneNow("GamePlay");
    app.step(0.1f);
    r.loadSeconds = benchSeconds() - t0;
    const double start = engine::Time::timeAsDouble();
    const double t1 = benchSeconds();
    while (!GameConstants::isLevelComplete && !GameConstants::isDead &&
           engine::Time::timeAsDouble() - start < maxGameSeconds)
        app.step(0.1f);
    r.wallSeconds = benchSeconds() - t1;
    r.gameSeconds = engine::Time::timeAsDouble() - start;
    r.won = GameConstants::isLevelComplete;
    r.decided = GameConstants::isLevelComplete || GameConstants::isDead;
    r.scored = GameConstants::EnemyGoals;
    r.conceded = GameConstants::PlayerGoals;
    return r;
}

}  // namespace bench
