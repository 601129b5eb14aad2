#pragma once
// Prints what happens in a sandbox match on standard output: one line per
// goal, "goal <side> at <game time>", and when the program ends the final
// score, "final score blue <n> - <m> orange".
#include <string>

#include "content/sandbox/sandbox_match.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace content::play {

class MatchReport : public engine::Script {
public:
    engine::Ref<sandbox::SandboxMatch> match;

    std::string finalScore() const;

protected:
    void start() override;
    void onApplicationQuit() override;

private:
    void goal(const std::string& line);
};

}  // namespace content::play
