/*
 * Takes a match from a clean state to one result and on to the next scene. start clears the static
 * match state, the goals and the clock then call LevelComplete or GameOver, and whichever comes
 * first blocks the other through completeCheck and lossesShown_. Both results freeze game time and
 * pause the sound, and start undoes this when the next match loads. activeLevel is the thread
 * between scenes: nextLevel raises it, and the scene loaded afterwards plays whatever level it
 * holds.
 */
#include "game/match/game_play_manager.hpp"

#include <cmath>
#include <string>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/storage/player_prefs.hpp"
#include "engine/ui/text.hpp"
#include "game/match/match_rules.hpp"
#include "game/match/timer.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/monetization/analytics.hpp"
#include "game/monetization/korvi_ad_handler.hpp"
#include "game/state/game_constants.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/vehicle_settings.hpp"

namespace match {

using engine::PlayerPrefs;
using engine::Time;
using GC = GameConstants;

namespace {

// There is no null check here, so every object passed in must be wired in the scene.
void show(const engine::Ref<engine::GameObject>& obj, bool on) { obj->setActive(on); }

}  // namespace

void GamePlayManager::awake() {
    // The persistent music plays quietly under the match.
    if (engine::GameObject* music = engine::findWithTag("Music"))
        if (auto* source = music->get<engine::AudioSource>()) source->setVolume(0.15f);
}

void GamePlayManager::start() {
    vehicle::VehicleSettings::setControllerType(vehicle::ControllerType::Mobile);
    // These fields are static and outlive the scene, so without the resets a restarted match would
    // begin with the goals and result flags of the one before.
    GC::isPlentyModeAcitvate = false;
    GC::isLevelComplete = false;
    GC::isLevelFail = false;
    engine::AudioListener::setPause(false);
    steeringCheck = false;
    GC::isDead = false;
    GC::firstObjectiveCleared = GC::secondObjectiveCleared = GC::thirdObjectiveCleared = false;
    GC::enemyDeadCount = 0;
    GC::hitCount = 0;
    GC::PlayerGoals = 0;
    GC::EnemyGoals = 0;
    KorviAdHandler::hideMREC();
    if (GC::activeLevel == 10) {
        show(nextBtn, false);
        show(skipBtn, false);
    }
    // A result leaves the time scale at 0, and some buttons load a scene without restoring it, so
    // the match has to start time itself.
    Time::setTimeScale(1);
    Analytics::LogScreen("GamePlay:" + std::to_string(GC::activeLevel));
    Analytics::LogLevelStart(GC::activeLevel);
}

void GamePlayManager::update() {
    // The player is set by the level set-up, so the speed text is left alone while there is no
    // car. nearbyint rounds halves to the even number by default: 42.5 shows as 42KMPH and 43.5 as
    // 44KMPH.
    if (engine::GameObject* car = player.get())
        if (auto* controller = car->get<vehicle::CarController>())
            playerSpeedText->text = std::to_string(long(std::nearbyint(controller->speed()))) + "KMPH";
    playerGoalText->text = std::to_string(GC::PlayerGoals);
    enemyGoalText->text = std::to_string(GC::EnemyGoals);
}

void GamePlayManager::click() {
    if (engine::AudioSource* s = BtnSound.get()) s->play();
}

void GamePlayManager::stopTheClock() {
    if (Timer* t = time.get()) t->stop = true;
}

// ---------------------------------------------------------------- pause

void GamePlayManager::pauseGame() {
    engine::AudioListener::setPause(true);
    KorviAdHandler::showBanner();
    KorviAdHandler::showPauseInterstitial();
    KorviAdHandler::showMREC();
    // Set at once on pausing, but cleared only by testing1, 0.4 seconds after resuming, so readers
    // of the flag still see a pause for that moment.
    GC::pauseCheck = true;
    click();
    Time::setTimeScale(0);
    updateCheck = false;
    show(pausePanel, true);
}

void GamePlayManager::resumeGame() {
    engine::AudioListener::setPause(false);
    KorviAdHandler::hideMREC();
    invoke(&GamePlayManager::testing1, 0.4f);
    click();
    updateCheck = true;
    show(pausePanel, false);
    Time::setTimeScale(1);
}

void GamePlayManager::testing1() { GC::pauseCheck = false; }

// ---------------------------------------------------------------- results

void GamePlayManager::LevelComplete() {
    // One result per match: a win after a win, or after the loss was shown, changes nothing.
    if (completeCheck || lossesShown_ > 0) return;
    stopTheClock();
    show(speedTextObj, false);
    show(offscreenObj, false);
    // A goal's camera view has switched the main canvas off by the time its delayed result
    // arrives, so it is turned back on here.
    show(mainCanvas, true);
    engine::AudioListener::setPause(true);
    show(levelCompletePanel, true);
    GC::isLevelComplete = true;
    if (GC::activeLevel >= 10) {
        if (GC::activeMode == kPenalty || GC::activeMode == kQuick) {
            GC::activeMode += 1;
            GC::activeLevel = 1;
        } else {
            show(skipBtn, false);
            show(nextBtn, false);
        }
    }
    // Pays the coins and raises activeLevel, which is why the completion report below subtracts 1
    // to name the level just won.
    nextLevel();
    show(fadeInImg, false);
    KorviAdHandler::showBanner();
    KorviAdHandler::showSuccessInterstitial();
    KorviAdHandler::showMREC();
    toggleRatePanel(true);
    Analytics::LogLevelComplete(GC::activeLevel - 1);
    Time::setTimeScale(0);
    // Closes the match to later results: both LevelComplete and GameOver return early once this is
    // set, and the goal banner reads it to hide itself.
    completeCheck = true;
}

void GamePlayManager::GameOver() {
    // The first loss shows its panel, adverts and report; a repeat (a second
    // goal's delayed call, the clock) would send them all again.
    stopTheClock();
    // A win also blocks the loss, so a goal conceded while the win panel is up cannot replace it.
    // The clock has been stopped before this test, on repeated calls too.
    if (lossesShown_ > 0 || completeCheck) return;
    ++lossesShown_;
    show(speedTextObj, false);
    show(offscreenObj, false);
    show(mainCanvas, true);
    GC::isDead = true;
    engine::AudioListener::setPause(true);
    show(levelFailPanel, true);
    KorviAdHandler::showBanner();
    KorviAdHandler::showFailureInterstitial();
    KorviAdHandler::showMREC();
    Analytics::LogLevelFail(GC::activeLevel);
    Time::setTimeScale(0);
}

// Pays for the active level and moves on to the next one. A mode without a reward rule pays
// nothing and leaves activeLevel as it is.
void GamePlayManager::nextLevel() {
    const std::optional<RewardRule> rule = rewardRule(GC::activeMode);
    if (!rule) return;
    const std::string& key = *rule->key;
    const int stored = PlayerPrefs::getInt(key, 0);
    // The stored value is the highest level opened in this mode, so a lower active level is a
    // replay: it pays a flat 500 and leaves the stored progress alone. With 5 stored, finishing
    // level 3 pays 500 and moves to level 4, and 5 stays stored.
    if (GC::activeLevel < stored) {
        PlayerPrefs::setInt(GC::currency, PlayerPrefs::getInt(GC::currency, 0) + 500);
        PlayerPrefs::save();
        rewardedCoinText->text = "获得金币 : " + std::to_string(500);
        GC::activeLevel += 1;
        engine::Debug::log("elseStatment");
        return;
    }
    // A first finish pays by level: level 3 with a multiplier of 200 would give 600 coins. Level 4
    // then becomes active and is stored as the new progress, so doing level 3 again takes the
    // replay branch.
    const int coins = GC::activeLevel * rule->multiplier;
    PlayerPrefs::setInt(GC::currency, PlayerPrefs::getInt(GC::currency, 0) + coins);
    PlayerPrefs::save();
    rewardedCoinText->text = "获得金币 : " + std::to_string(coins);
    GC::activeLevel += 1;
    engine::Debug::log("activeLevelAfterIncrement : " + std::to_string(GC::activeLevel));
    PlayerPrefs::setInt(key, GC::activeLevel);
    PlayerPrefs::save();
    engine::Debug::log(key + " : " + std::to_string(PlayerPrefs::getInt(key, 0)));
}

// ---------------------------------------------------------------- skip a level

void GamePlayManager::showConsoliRewardedAd() {
    // The advert answers later, perhaps after this scene has gone, so the callbacks hold a
    // reference and test it instead of capturing this.
    engine::Ref<GamePlayManager> self = *this;
    AdCalls::instance->ShowRewardedAd([self] { if (self) self->testReward(); },
                                      [self] { if (self) self->handleRewardFail(); });
}

void GamePlayManager::testReward() {
    // Skipping a level goes through the same step as winning it, coins and stored progress
    // included. It must run before continueBtn, so that the reloaded scene plays the raised level.
    nextLevel();
    continueBtn();
    Analytics::rewardGivenToUser("RewardedVideo:SkipLevel", GC::activeLevel);
}

void GamePlayManager::handleRewardFail() {
    rewardText->text = "No Reward at the Moment or No Internet!";
    Analytics::rewardedVideoFailed("RewardedVideo:SkipLevel", GC::activeLevel);
}

void GamePlayManager::loadRewardedVideo() { KorviAdHandler::hideMREC(); }

// ---------------------------------------------------------------- rate prompt

void GamePlayManager::toggleRatePanel(bool showPanel) {
    if (!showPanel) {
        show(rateUsPanel, false);
        return;
    }
    // Counts wins down to the prompt. From 2, one win lowers the count to 1 and the next shows the
    // panel and sets it back to 2, so the prompt comes at every second win. A player who has
    // already rated sees no panel, but the count still restarts.
    if (GC::rateUsCount == 1) {
        if (PlayerPrefs::getInt(GC::rateUs, 0) != 1) show(rateUsPanel, true);
        GC::rateUsCount = 2;
    } else {
        GC::rateUsCount -= 1;
    }
}

void GamePlayManager::RateUs() {
    click();
    engine::Application::openURL(GC::rateUsLink);
    // Stored for good, so toggleRatePanel does not open the panel again in later sessions.
    PlayerPrefs::setInt(GC::rateUs, 1);
    PlayerPrefs::save();
    toggleRatePanel(false);
}

// ---------------------------------------------------------------- panels

void GamePlayManager::toggleConfirmPanel(bool showPanel) {
    // The confirm panel and the loss panel take turns: opening one hides the other, and cancelling
    // brings the loss panel back.
    if (showPanel) {
        show(levelFailPanel, false);
        show(confirmPanel, true);
        updateCheck = false;
    } else {
        show(confirmPanel, false);
        show(levelFailPanel, true);
    }
}

void GamePlayManager::toggleComplatePanel(bool showPanel) {
    if (showPanel) {
        show(levelCompletePanel, true);
    } else {
        Time::setTimeScale(1);
        show(levelCompletePanel, false);
    }
}

void GamePlayManager::tutorail1End() { show(tutorial1, false); }
void GamePlayManager::timeScaleNetural() { Time::setTimeScale(1); }

void GamePlayManager::fadeIn() {
    show(fadeInImg, true);
    invoke(&GamePlayManager::endAnimaiton, 1.5f);
}

// The fade covers the view for its animation, then gets out of the way
// (left on, it would cover the match for good).
void GamePlayManager::endAnimaiton() { show(fadeInImg, false); }

// ---------------------------------------------------------------- controls

void GamePlayManager::changeControls() {
    // steeringCheck tells which scheme the next press selects. It starts false, so the first press
    // chooses the touch screen, the second the steering wheel, and so on in turn.
    vehicle::VehicleSettings::setMobileController(steeringCheck ? vehicle::MobileController::SteeringWheel
                                                                : vehicle::MobileController::TouchScreen);
    steeringCheck = !steeringCheck;
}

void GamePlayManager::resetCar() {
    engine::Transform& t = player->transform();
    // Only the heading is kept. A car on its roof facing 90 degrees comes upright still facing 90,
    // and is lifted by 3 so that it drops onto its wheels instead of turning inside the ground.
    const float yaw = t.eulerAngles().y;
    t.setRotation(engine::fromEuler({0, yaw, 0}));
    engine::Vec3 p = t.localPosition();
    p.y += 3;
    t.setLocalPosition(p);
}

// ---------------------------------------------------------------- navigation

void GamePlayManager::restartGame() {
    click();
    Time::setTimeScale(1);
    show(loadingPanel, true);
    // After a win nextLevel has already moved on, so replaying means stepping back: winning level
    // 4 leaves 5 active, and this returns it to 4. After a loss the level has not changed.
    if (GC::isLevelComplete) GC::activeLevel -= 1;
    engine::SceneManager::loadScene(engine::SceneManager::activeScene().name());
}

void GamePlayManager::restartGameWithAd() {
    click();
    show(loadingPanel, true);
    Time::setTimeScale(1);
    engine::SceneManager::loadScene(engine::SceneManager::activeScene().name());
}

void GamePlayManager::toMainMenu() {
    click();
    show(loadingPanel, true);
    KorviAdHandler::showMREC();
    // The way to the menu is a chain of delayed calls: showAd after 1.5 seconds, then changeScene
    // after another 1.5, about 3 seconds in all behind the loading panel.
    invoke(&GamePlayManager::showAd, 1.5f);
    Time::setTimeScale(1);
}

void GamePlayManager::toMainMenuWithAd() { toMainMenu(); }
void GamePlayManager::toModeSelection() { toMainMenu(); }

void GamePlayManager::showAd() {
    KorviAdHandler::showPlayButtonInterstitial();
    invoke(&GamePlayManager::changeScene, 1.5f);
}

void GamePlayManager::changeScene() {
    // Removes the advert that toMainMenu put up, so it does not stay over the menu.
    KorviAdHandler::hideMREC();
    engine::SceneManager::loadScene("MainMenu");
}

void GamePlayManager::gotoLevelSelection() {
    click();
    engine::SceneManager::loadScene("LevelSelection");
}

void GamePlayManager::toLevelSelection() { engine::SceneManager::loadScene("LevelSelection"); }

void GamePlayManager::gotoVehicleSelection() {
    click();
    engine::SceneManager::loadScene("VehicleSelection");
}

// Names no level: the scene reads activeLevel, so nextLevel must have run first if a new level is
// wanted.
void GamePlayManager::continueBtn() {
    show(loadingPanel, true);
    engine::SceneManager::loadScene("GamePlay");
}

// ---------------------------------------------------------------- quit

void GamePlayManager::onApplicationQuit() {
    logGameTime();
    Analytics::LogEvent("GameExitted", "GamePlay", 1);
}

void GamePlayManager::logGameTime() {
    // Seconds to minutes: 150 seconds give 2.5. The minutes are then sorted into a named bucket,
    // and where there is none for that length no event is sent.
    const float minutes = Time::time() / 60;
    engine::Debug::log("min: " + Analytics::valueText(minutes));
    if (std::optional<std::string> bucket = minutesPlayedBucket(minutes)) Analytics::LogEvent("GamePlay", *bucket, 1);
}

}  // namespace match
