#pragma once
// The match's panels, each over a dimmed backdrop that takes every touch,
// all hidden at the start: pause, level complete (with the coins paid),
// the rate prompt, level failed (with the skip-by-video offer), the leave
// confirmation, half-time, the loading cover and the tutorial hint. Their
// buttons call the flow manager's operations.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace match {
class GamePlayManager;
}

namespace content::gameplay {

struct MatchPanels {
    engine::GameObject* canvas = nullptr;         // the panels
    engine::GameObject* loadingCanvas = nullptr;  // the loading cover, over everything of the match
};

// Wires gpm's pausePanel, levelCompletePanel, rateUsPanel, levelFailPanel,
// confirmPanel, halfTimePanel, loadingPanel, tutorial1, rewardText,
// rewardedCoinText, nextBtn and skipBtn.
MatchPanels buildMatchPanels(engine::Scene& scene, match::GamePlayManager& gpm);

}  // namespace content::gameplay
