#pragma once
// The game's only door to the analytics SDK: a static class without state.
// Level events are keyed by the match mode (GameConstants::activeMode, words
// "Penalty", "Quick", "Tournament"); any other mode sends nothing. Events go
// to the SDK as they happen; before the SDK is initialised it drops them.
#include <string>

class Analytics {
public:
    // Starts the analytics SDK (val is not used).
    static void initialize(bool val);
    // Design event "screenName:" + screenName.
    static void LogScreen(const std::string& screenName);
    // Design event eventCategory:eventName:value, value in its shortest text
    // (1 gives "1", 0.5 gives "0.5").
    static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
    // Progression event (status start, W+mode, "LevelNO", levelNo) and design
    // event W+mode:LevelNO:levelNo, for W = LevelStart, LevelComplete, LevelFail.
    static void LogLevelStart(int levelNo);
    static void LogLevelComplete(int levelNo);
    static void LogLevelFail(int levelNo);
    // Advert events for rewarded videos: `scene` goes in the advert-SDK-name
    // field, `value` as decimal text in the placement field. Safe from an ad
    // SDK's callback thread.
    static void rewardedVideoFailed(const std::string& scene, int value);
    static void rewardGivenToUser(const std::string& scene, int value);
    // Ends the current play period.
    static void GameOver();

    // "Penalty", "Quick" or "Tournament" for modes 1 to 3; "" for any other.
    static std::string modeWord(int mode);
    // Shortest text of value: no decimal point for a whole number.
    static std::string valueText(float value);

private:
    static void logLevel(const char* word, int levelNo);
};
