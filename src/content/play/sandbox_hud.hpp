#pragma once
// The sandbox's heads-up display: the player's speed in km/h in big digits,
// the boost meter, the score blue - orange with the match clock, a "GOAL!"
// banner until the kick-off, and a line of key help. SandboxHud keeps the
// texts up to date every frame from the player's car and the referee.
#include <cstdint>
#include <string>

#include "content/sandbox/sandbox_match.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace engine {
class GameObject;
}

namespace content::play {

class SandboxHud : public engine::Script {
public:
    engine::Ref<sandbox::SandboxMatch> match;
    engine::Ref<vehicle::CarController> car;  // the player's; the speed and boost readouts hide without one

    engine::Ref<engine::Text> speedText;      // whole km/h, e.g. "57"
    engine::Ref<engine::GameObject> speedGroup;
    engine::Ref<engine::Image> boostFill;     // Filled image, fillAmount = meter
    engine::Ref<engine::Text> blueScore, orangeScore;
    engine::Ref<engine::Text> clockText;      // game time since kick-off, "mm:ss"
    engine::Ref<engine::GameObject> goalBanner;
    engine::Ref<engine::Text> goalTitle, goalLine;

    // "mm:ss" of whole seconds; hours fold into the minutes.
    static std::string clockLabel(double seconds);

protected:
    void start() override;
    void lateUpdate() override;

private:
    void goal(sandbox::Team scorer);

    double startTime_ = 0;
};

// Builds the HUD on `canvas` and returns its script (owned by the scene).
SandboxHud& buildSandboxHud(engine::GameObject& canvas, sandbox::SandboxMatch& match);

}  // namespace content::play
