#pragma once
// Plays one level of the real "GamePlay" scene headless with the autopilot
// (a computer driver in the player's car, a bot on the panels) until its
// result, in 0.1 s frames. Shared by the match benchmarks.
#include <chrono>
#include <filesystem>
#include <string>

#include "bench_game.hpp"
#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/state/game_constants.hpp"

namespace bench {

struct MatchRun {
    bool won = false;
    bool decided = false;
    int scored = 0, conceded = 0;
    double gameSeconds = 0;   // from the end of the set-up to the result
    double wallSeconds = 0;
    double loadSeconds = 0;   // building and starting the scene
};

inline MatchRun playLevel(int mode, int level, std::uint32_t seed, double maxGameSeconds, const std::string& dataDir) {
    using Clock = std::chrono::steady_clock;
    engine::Application app(freshRun(benchMatch(mode, level, true, seed), dataDir, seed, true));
    MatchRun r;
    const auto t0 = Clock::now();
    app.loadSceneNow("GamePlay");
    app.step(0.1f);
    r.loadSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double start = engine::Time::timeAsDouble();
    const auto t1 = Clock::now();
    while (!GameConstants::isLevelComplete && !GameConstants::isDead &&
           engine::Time::timeAsDouble() - start < maxGameSeconds)
        app.step(0.1f);
    r.wallSeconds = std::chrono::duration<double>(Clock::now() - t1).count();
    r.gameSeconds = engine::Time::timeAsDouble() - start;
    r.won = GameConstants::isLevelComplete;
    r.decided = GameConstants::isLevelComplete || GameConstants::isDead;
    r.scored = GameConstants::EnemyGoals;
    r.conceded = GameConstants::PlayerGoals;
    return r;
}

}  // namespace bench
