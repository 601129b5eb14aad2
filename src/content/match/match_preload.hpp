#pragma once
// What the first match of a process would otherwise do in the tap that
// starts it, done under the splash instead: the match's sounds synthesised,
// its screen's pictures drawn and, with a window, one unseen frame of an
// arena with the player's car and the ball, so the GL driver has compiled
// the match's shaders before the first kick-off.
#include "engine/core/script.hpp"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace content {

// Works over the splash's first frames, then removes itself and all it made.
class MatchPreload : public engine::Script {
protected:
    void start() override;

private:
    engine::Routine run();
    engine::Camera& buildView();  // off until the one frame it renders
};

void addMatchPreload(engine::Scene& scene);

}  // namespace content
