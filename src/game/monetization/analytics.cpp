/*
 * Turns game moments into SDK events: screens, free-form events and level results become design
 * events of colon-joined parts, while rewarded-video outcomes become advert events. The three
 * level calls share logLevel, which reads GameConstants::activeMode at the moment of the call, so
 * the mode must be chosen before a level is reported.
 */
#include "game/monetization/analytics.hpp"

#include <charconv>

#include "game/state/game_constants.hpp"
#include "sdks/analytics/analytics_sdk.hpp"

using sdk::analytics::AdAction;
using sdk::analytics::AdType;
using sdk::analytics::AnalyticsSdk;
using sdk::analytics::ProgressionStatus;

void Analytics::initialize(bool) { AnalyticsSdk::initialize(); }

void Analytics::LogScreen(const std::string& screenName) { AnalyticsSdk::addDesignEvent("screenName:" + screenName); }

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
    AnalyticsSdk::addDesignEvent(eventCategory + ":" + eventName + ":" + valueText(value));
}

void Analytics::LogLevelStart(int levelNo) { logLevel("LevelStart", levelNo); }
void Analytics::LogLevelComplete(int levelNo) { logLevel("LevelComplete", levelNo); }
void Analytics::LogLevelFail(int levelNo) { logLevel("LevelFail", levelNo); }

void Analytics::logLevel(const char* word, int levelNo) {
    const std::string mode = modeWord(GameConstants::activeMode);
    // An unknown mode ends here, before either event, so the progression and design events are
    // sent both or not at all.
    if (mode.empty()) return;
    // The words join without a separator: "LevelStart" in mode 1 gives "LevelStartPenalty".
    const std::string name = word + mode;
    // Completions and failures go out with status start too; only the name tells them apart.
    AnalyticsSdk::addProgressionEvent(ProgressionStatus::Start, name, "LevelNO", {}, levelNo);
    // With level 3 in mode 1 this sends "LevelStartPenalty:LevelNO:3"; the float holds small whole
    // numbers exactly, so no decimals appear.
    LogEvent(name, "LevelNO", static_cast<float>(levelNo));
}

void Analytics::rewardedVideoFailed(const std::string& scene, int value) {
    AnalyticsSdk::addAdEvent(AdAction::FailedShow, AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::rewardGivenToUser(const std::string& scene, int value) {
    AnalyticsSdk::addAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::GameOver() { AnalyticsSdk::endSession(); }

std::string Analytics::modeWord(int mode) {
    switch (mode) {
        case 1: return "Penalty";
        case 2: return "Quick";
        case 3: return "Tournament";
        default: return "";
    }
}

std::string Analytics::valueText(float value) {
    // Fixed notation with the fewest digits that read back as the same
    // float: 1 -> "1", 0.1f -> "0.1", 100000 -> "100000" (never "1e+05").
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc()) return std::to_string(value);
    // to_chars writes no terminating zero, so the string's end must come from r.ptr.
    return std::string(buf, r.ptr);
}
