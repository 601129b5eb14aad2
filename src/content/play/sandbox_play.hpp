#pragma once
// The sandbox as a game to play in a window: the football sandbox dressed
// with the art stadium, cars and ball, a chase camera on the player's car
// (ball cam on C), the HUD (speed, boost, score and clock, key help), a
// pause button and panel, the on-screen car controls, and sounds (engine
// note, boost roar, ball hits, kick-off whistle, goal horn and crowd, a quiet
// music loop). The same scene runs headless.
#include "content/play/play_options.hpp"

namespace engine {
class Scene;
}
namespace sandbox {
class SandboxMatch;
}
namespace vehicle {
class CarCamera;
class OnscreenControls;
}  // namespace vehicle

namespace content::play {

class SandboxHud;
class PauseMenu;
class BallCamToggle;
class CarSounds;
class MatchSounds;
class BallHitSound;

// What was built; everything is owned by the scene. Sounds of the player's
// car are null without a player.
struct SandboxPlay {
    sandbox::SandboxMatch* match = nullptr;
    vehicle::CarCamera* camera = nullptr;
    BallCamToggle* ballCam = nullptr;
    SandboxHud* hud = nullptr;
    PauseMenu* pause = nullptr;
    vehicle::OnscreenControls* controls = nullptr;
    CarSounds* carSounds = nullptr;
    MatchSounds* matchSounds = nullptr;
    BallHitSound* ballSound = nullptr;
};

SandboxPlay buildSandboxPlay(engine::Scene& scene, const PlayOptions& options = {});

}  // namespace content::play
