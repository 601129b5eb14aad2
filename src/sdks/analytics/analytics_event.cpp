/*
 * Each event enum is mapped to its fixed wire name by a switch without a default, so a compiler
 * can warn when an enumerator has no case; the views point at string literals and stay valid for
 * the whole run.
 */
#include "sdks/analytics/analytics_event.hpp"

namespace sdk::analytics {

std::string_view toString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only with a value outside the enumerators, such as one cast from an integer; without
    // it the function would end with no return value.
    return "Start";
}

std::string_view toString(AdAction action) {
    switch (action) {
        case AdAction::Clicked: return "Clicked";
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
        case AdAction::Request: return "Request";
        case AdAction::Loaded: return "Loaded";
    }
    return "Show";
}

std::string_view toString(AdType type) {
    switch (type) {
        case AdType::Video: return "Video";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Playable: return "Playable";
        case AdType::Interstitial: return "Interstitial";
        case AdType::OfferWall: return "OfferWall";
        case AdType::Banner: return "Banner";
    }
    return "Video";
}

}  // namespace sdk::analytics
