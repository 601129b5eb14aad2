#pragma once
// Runs one match in the scene "GamePlay": resets the match fields of the
// game state and reports the level start, shows speed and score every frame,
// pauses and resumes, ends the match in a win (LevelComplete) or a loss
// (GameOver) with the panels and adverts of those moments, pays the reward
// coins and opens the next level, offers a rewarded video to skip a lost
// level, and carries the navigation of the match's buttons. Every other
// match script reaches it through a field named `gpm`.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

class DialogScript;

namespace match {

class LevelManager;
class Timer;

class GamePlayManager : public engine::Script {
public:
    // Runs before the level set-up and the clock when the scene starts.
    static constexpr int executionOrder = -100;

    // ---- wiring
    engine::Ref<engine::GameObject> player;  // set by the level set-up
    engine::Ref<engine::GameObject> mainCam;
    engine::Ref<engine::GameObject> fadeInImg;
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> levelFailPanel;
    engine::Ref<engine::GameObject> gameOverPanel;  // not used
    engine::Ref<engine::GameObject> levelCompletePanel;
    engine::Ref<engine::GameObject> confirmPanel;
    engine::Ref<engine::GameObject> rateUsPanel;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> halfTimePanel;
    engine::Ref<engine::GameObject> kickBallBtn;
    engine::Ref<engine::GameObject> speedTextObj;
    engine::Ref<engine::GameObject> offscreenObj;
    engine::Ref<engine::GameObject> DefendedText;
    engine::Ref<Timer> time;
    engine::Ref<LevelManager> lm;
    engine::Ref<DialogScript> dialogScript;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> rewardedCoinText;
    engine::Ref<engine::Text> playerSpeedText;
    engine::Ref<engine::Text> playerGoalText;
    engine::Ref<engine::Text> enemyGoalText;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> skipBtn;
    engine::Ref<engine::AudioSource> BtnSound;
    engine::Ref<engine::AudioSource> enemyDeath, crashSound;  // not used
    engine::Ref<engine::GameObject> tutorial1;
    bool oneTimeCheck = false;  // not used
    bool completeCheck = false;
    bool updateCheck = true;
    bool steeringCheck = false;

    // ---- results, called by the goals, the ball and the clock
    void LevelComplete();
    void GameOver();
    void nextLevel();

    // ---- buttons
    void pauseGame();
    void resumeGame();
    void restartGame();
    void restartGameWithAd();
    void toMainMenu();
    void toMainMenuWithAd();
    void toModeSelection();
    void gotoLevelSelection();
    void toLevelSelection();
    void gotoVehicleSelection();
    void continueBtn();
    void showConsoliRewardedAd();
    void loadRewardedVideo();
    void RateUs();
    void toggleRatePanel(bool show);
    void toggleConfirmPanel(bool show);
    void toggleComplatePanel(bool show);
    void changeControls();
    void resetCar();
    void tutorail1End();
    void timeScaleNetural();
    void fadeIn();

    // ---- delayed calls and the rewarded video's actions
    void showAd();
    void changeScene();
    void testing1();
    void testReward();
    void handleRewardFail();
    void endAnimaiton();

    // Play-time report, sent when the app quits.
    void logGameTime();

    // How many times the loss was shown in this match (a repeated GameOver
    // shows nothing again).
    int lossesShown() const { return lossesShown_; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;

private:
    void click();
    void stopTheClock();

    int lossesShown_ = 0;
};

}  // namespace match
