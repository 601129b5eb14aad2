// How long the match scene takes to load headless: building "GamePlay" and
// running its first frame (every start, the level set-up, the chosen arena's
// first build), for the first match of a process and for later ones.
// Goal: <= 100 ms.
//
//   gameplay_load [--loads N] [--mode M --level L]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gameplay_run.hpp"

int main(int argc, char** argv) {
    int loads = 10, mode = 2, level = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--loads")) loads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--mode")) mode = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--level")) level = std::atoi(argv[++i]);
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "cf-gameplay-load").string();
    double first = 0, rest = 0, worst = 0;
    for (int i = 0; i < loads; ++i) {
        const double ms = 1000 * bench::playLevel(mode, level, std::uint32_t(i + 1), 0, dir).loadSeconds;
        if (i == 0) first = ms;
        else {
            rest += ms;
            worst = std::max(worst, ms);
        }
    }
    std::printf("GamePlay load headless (mode %d level %d): first %.1f ms, then %.1f ms on average (worst %.1f ms) over %d loads\n",
                mode, level, first, loads > 1 ? rest / (loads - 1) : 0.0, worst, loads - 1);
    std::filesystem::remove_all(dir);
    return 0;
}
