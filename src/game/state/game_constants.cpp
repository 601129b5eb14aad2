/*
 * Restores the mutable game state by plain assignment; key names and store links are constants and
 * stay. The values repeat the header's initialisers, so change both together.
 */
#include "game/state/game_constants.hpp"

void GameConstants::resetToInitialValues() {
    activeMode = 1;
    activeLevel = 1;
    activeCharacter = 1;
    activeEnv = 1;
    EnemyGoals = 0;
    PlayerGoals = 0;
    isLevelComplete = false;
    isDead = false;
    isPlentyModeAcitvate = false;
    rateUsCount = 2;
    hitCount = 0;
    enemyDeadCount = 0;
    policyPanelOn = false;
    // Lets KorviAdHandler::initializeSDK do its work once more.
    firstTimeCheck = false;
    activeScene = 1;
    toggleAdCheck = 1;
    privacyCount = 0;
    isLevelFail = false;
    pauseCheck = false;
    firstObjectiveCleared = false;
    secondObjectiveCleared = false;
    thirdObjectiveCleared = false;
    oneTimeAdCheck = false;
    firstTimeAdCheck = false;
    showBanner = false;
}
