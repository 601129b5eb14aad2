#pragma once
// The match's banner layer, over the HUD and under the panels: the fade
// image, the 3-2-1 kick-off countdown, the GOAL banner with the crowd, and
// the "DEFENDED!" banner. Each shows only when its script says so.
#include <vector>

#include "engine/core/object.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace match {
class DestinationPoint;
class GamePlayManager;
class GoalBanner;
class KickoffCountdown;
class LevelManager;
}  // namespace match

namespace content::gameplay {

struct BannerWiring {
    engine::Ref<match::LevelManager> levelManager;
    std::vector<engine::Ref<match::DestinationPoint>> goals;
    std::vector<engine::Ref<engine::GameObject>> computerCars;  // held by the countdown with the level's
};

struct MatchBanners {
    engine::GameObject* canvas = nullptr;
    match::KickoffCountdown* countdown = nullptr;
    match::GoalBanner* goalBanner = nullptr;
};

// Also wires gpm's `fadeInImg` and `DefendedText`. The countdown waits for
// the object of gpm's `dialogScript`, so the box must be built first.
MatchBanners buildMatchBanners(engine::Scene& scene, match::GamePlayManager& gpm, const BannerWiring& wiring);

}  // namespace content::gameplay
