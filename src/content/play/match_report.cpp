/*
 * Goal lines arrive ready-made through the match's event and are printed as they are; the final
 * score is read from the match at quit.
 */
#include "content/play/match_report.hpp"

#include <cstdio>

namespace content::play {
namespace {

void print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed at once, so a reader on a pipe sees each goal as it happens.
    std::fflush(stdout);
}

}  // namespace

std::string MatchReport::finalScore() const {
    const sandbox::SandboxMatch* m = match.get();
    // Without a match the score reads 0 - 0.
    const int blue = m ? m->score(sandbox::Team::Blue) : 0, orange = m ? m->score(sandbox::Team::Orange) : 0;
    return "final score blue " + std::to_string(blue) + " - " + std::to_string(orange) + " orange";
}

void MatchReport::start() {
    if (match) match->goalReported().subscribe(*this, &MatchReport::goal);
}

void MatchReport::goal(const std::string& line) { print(line); }

void MatchReport::onApplicationQuit() { print(finalScore()); }

}  // namespace content::play
