// How hard the computer plays at each level: the autopilot (one fixed
// driver skill in the player's car) plays every quick level, and every
// penalty task, over seeds, and the win rate is printed per level. The
// quick ramp should fall from >= 80 % at level 1 to <= 40 % at level 10; every
// penalty task should be won in >= 8 of 10 seeds.
//
//   difficulty_ramp [--runs N] [--penalty-runs N] [--mode 1|2] [--level L] [--first-seed S]
//
// --first-seed plays seeds S .. S+N-1 instead of 1 .. N: another sample of
// the same tuning, to see how far a figure moves by chance.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "gameplay_run.hpp"

int main(int argc, char** argv) {
    int runs = 20, penaltyRuns = 10, onlyMode = 0, onlyLevel = 0, firstSeed = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--penalty-runs")) penaltyRuns = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--mode")) onlyMode = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--level")) onlyLevel = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--first-seed")) firstSeed = std::atoi(argv[++i]);
    }
    // One data dir per process, so levels can be measured side by side.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("cf-difficulty-ramp-" + std::to_string(getpid()))).string();
    for (int mode : {2, 1}) {
        if (onlyMode && mode != onlyMode) continue;
        const int n = mode == 2 ? runs : penaltyRuns;
        std::printf("%s mode, %d seeds per level (autopilot's wins):\n", mode == 2 ? "quick" : "penalty", n);
        for (int level = 1; level <= 10; ++level) {
            if (onlyLevel && level != onlyLevel) continue;
            int wins = 0, scored = 0, conceded = 0, undecided = 0;
            double game = 0;
            for (int seed = firstSeed; seed < firstSeed + n; ++seed) {
                const bench::MatchRun r = bench::playLevel(mode, level, std::uint32_t(seed), 900, dir);
                wins += r.won;
                undecided += !r.decided;
                scored += r.scored;
                conceded += r.conceded;
                game += r.gameSeconds;
            }
            std::printf("  level %2d: %3.0f %% won (%d/%d), goals %d-%d, %.0f s a match%s\n", level, 100.0 * wins / n,
                        wins, n, scored, conceded, game / n, undecided ? " (some undecided)" : "");
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
