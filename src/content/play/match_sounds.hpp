#pragma once
// The referee's sounds in the sandbox: the whistle at every kick-off (the
// first one when the scene starts, then each time the cars and the ball are
// back on their places after a goal) and the goal horn with the crowd's
// cheer on every goal.
#include "content/sandbox/sandbox_match.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace content::play {

class MatchSounds : public engine::Script {
public:
    engine::Ref<sandbox::SandboxMatch> match;
    engine::Ref<engine::AudioSource> whistle;
    engine::Ref<engine::AudioSource> goalHorn;

    int whistles() const { return whistles_; }
    int horns() const { return horns_; }

protected:
    void start() override;
    void update() override;

private:
    void kickOff();
    void goal(sandbox::Team scorer);

    bool waiting_ = false;
    int whistles_ = 0;
    int horns_ = 0;
};

}  // namespace content::play
