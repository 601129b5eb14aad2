#pragma once
// The match's screen for the scene "GamePlay": the HUD (speed, boost, both
// scores and the clock, kick, pause, control switch and flip buttons, the
// on-screen car controls, side markers over the computer's cars, the ball's
// off-screen arrow and a minimap), the banners (kick-off countdown, GOAL,
// DEFENDED!), the panels (pause, win, rate, loss, leave, half-time,
// loading, tutorial) and the objective box. The builder wires every UI field
// of the flow manager; only what the scripts show at the start shows.
//
// Keys: K or the controller's Y kicks (X is its handbrake) a caught ball, Esc / P pauses and
// resumes. On a desktop the on-screen controls wait for the first touch.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine
namespace match {
class DestinationPoint;
class GamePlayManager;
class GoalBanner;
class KickoffCountdown;
class LevelManager;
class OffscreenMarker;
class SideMarkers;
class Timer;
}  // namespace match
namespace minimap {
class Minimap;
}
namespace vehicle {
class OnscreenControls;
}
class DialogScript;

namespace content::gameplay {

class MatchHud;

// A computer car to mark, and which side it plays for.
struct MarkedCar {
    engine::Ref<engine::GameObject> car;
    bool opponent = true;  // red marker; false: a blue team-mate
};

// What the screen needs from the scene.
struct MatchUiOptions {
    std::vector<engine::Ref<engine::GameObject>> balls;  // carry BallScript: the kick, the arrow, the minimap
    engine::Ref<match::Timer> timer;                     // its `text` is the clock display
    engine::Ref<match::LevelManager> levelManager;       // `counting` ends the kick-off countdown
    std::vector<engine::Ref<match::DestinationPoint>> goals;  // the GOAL banner listens to each
    std::vector<MarkedCar> markedCars;                   // computer cars: markers, minimap, countdown
    // The pitch: half its width along x and half its length along z, metres,
    // about pitchCentre; the player's side defends -z.
    engine::Vec2 pitchHalfSize{20, 30};
    engine::Vec3 pitchCentre{0, 0, 0};
    engine::Ref<engine::Camera> camera;  // for the markers; null: the one on gpm's mainCam
};

// What was built; the scene owns all of it.
struct MatchUi {
    engine::GameObject* mainCanvas = nullptr;
    engine::GameObject* bannerCanvas = nullptr;
    engine::GameObject* panelCanvas = nullptr;
    engine::GameObject* loadingCanvas = nullptr;
    MatchHud* hud = nullptr;
    vehicle::OnscreenControls* controls = nullptr;
    match::KickoffCountdown* countdown = nullptr;
    match::GoalBanner* goalBanner = nullptr;
    match::SideMarkers* markers = nullptr;
    match::OffscreenMarker* offscreen = nullptr;
    minimap::Minimap* minimap = nullptr;
    DialogScript* objectiveBox = nullptr;
};

// Build after the flow manager, the level set-up and the clock: the
// screen's scripts start after theirs.
MatchUi buildMatchUi(engine::Scene& scene, match::GamePlayManager& gpm, const MatchUiOptions& options);

}  // namespace content::gameplay
