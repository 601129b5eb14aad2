#pragma once
// The kinds of event the SDK takes, with the names they carry on the wire.
#include <string_view>

namespace sdk::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

std::string_view toString(ProgressionStatus status);
std::string_view toString(AdAction action);
std::string_view toString(AdType type);

}  // namespace sdk::analytics
