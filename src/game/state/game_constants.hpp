#pragma once
// The process-wide game state: the player's choices, the running match, a few
// process flags, the saved-progress key names and the app-store links. Scenes
// keep no references to one another; this record and the saved settings
// store are the only channels between them. Scene loads never reset it.
#include <string>

struct GameConstants {
    // Player choices.
    static inline int activeMode = 1;        // 1 penalty, 2 quick, 3 tournament
    static inline int activeLevel = 1;       // 1..10 within the mode
    static inline int activeCharacter = 1;   // vehicle 1..5
    static inline int activeEnv = 1;         // arena, counted from 1

    // Running match.
    static inline int EnemyGoals = 0;        // goals scored by the player's side
    static inline int PlayerGoals = 0;       // goals conceded by the player's side
    static inline bool isLevelComplete = false;
    static inline bool isDead = false;
    static inline bool isPlentyModeAcitvate = false;  // the ball never sticks to the car
    static inline int rateUsCount = 2;       // countdown to the next rate prompt, per app run
    static inline int hitCount = 0;
    static inline int enemyDeadCount = 0;

    // Process flags.
    static inline bool policyPanelOn = false;
    static inline bool firstTimeCheck = false;

    // Carried but read by no operation.
    static inline int activeScene = 1;
    static inline int toggleAdCheck = 1;
    static inline int privacyCount = 0;
    static inline bool isLevelFail = false;
    static inline bool pauseCheck = false;
    static inline bool firstObjectiveCleared = false;
    static inline bool secondObjectiveCleared = false;
    static inline bool thirdObjectiveCleared = false;
    static inline bool oneTimeAdCheck = false;
    static inline bool firstTimeAdCheck = false;
    static inline bool showBanner = false;

    // Saved-progress key names; keys are always named through these fields.
    static inline const std::string unlockedLevels = "unlockedLevels";
    static inline const std::string unlockedLevels1 = "unlockedLevels1";
    static inline const std::string unlockedLevels2 = "unlockedLevels2";
    static inline const std::string privacy = "privacy";
    static inline const std::string rateUs = "rateUs";
    static inline const std::string car1 = "car1";
    static inline const std::string car2 = "car2";
    static inline const std::string car3 = "car3";
    static inline const std::string car4 = "car4";
    static inline const std::string car5 = "car5";
    static inline const std::string currency = "currency";

    // App-store links.
    static inline const std::string storeDetailsPrefix = "https://play.google.com/store/apps/details?id=";
    static inline const std::string packageName = "io.carfootball.game";
    static inline const std::string marketingPackageName = "io.carfootball.stuntarena";
    static inline const std::string moreAppsLink = "https://play.google.com/store/apps/developer?id=Carfootball+Studio";
    static inline const std::string rateUsLink = storeDetailsPrefix + packageName;
    static inline const std::string marketingLink = storeDetailsPrefix + marketingPackageName;

    // Puts every field back to its first-use value (tests; a new app run).
    static void resetToInitialValues();
};
