/*
 * Creates rewarded adverts on top of the shared full-screen flow and raises the reward event when
 * the video reaches its end.
 */
#include "sdks/ads/primary/rewarded_ad.hpp"

namespace sdk::ads::primary {

std::shared_ptr<RewardedAd> RewardedAd::create(std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

const AdKindConfig& RewardedAd::kindConfig() const { return adsConfig().primary.rewarded; }

bool RewardedAd::sampleUnit() const { return unitId() == SampleUnits::rewarded; }

void RewardedAd::videoFinished() {
    if (earned_) return;
    // Set before the event, so handlers see rewardEarned() as true and a repeated call pays
    // nothing.
    earned_ = true;
    auto keep = shared_from_this();
    onUserEarnedReward.raise(reward());
}

}  // namespace sdk::ads::primary
