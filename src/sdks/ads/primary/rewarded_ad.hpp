#pragma once
// A rewarded video of the first network. The reward is earned when the
// countdown reaches its end; closing earlier forfeits it. Either way the
// advert raises onAdClosed when it leaves the screen.
#include <memory>
#include <string>

#include "sdks/ads/primary/full_screen_ad.hpp"

namespace sdk::ads::primary {

class RewardedAd final : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> create(std::string unitId);

    // What one finished video pays.
    static Reward reward() { return {"Reward", 1}; }
    bool rewardEarned() const { return earned_; }

    engine::Event<const Reward&> onUserEarnedReward;

protected:
    const AdKindConfig& kindConfig() const override;
    OverlayKind overlayKind() const override { return OverlayKind::RewardedVideo; }
    bool sampleUnit() const override;
    void videoFinished() override;

private:
    explicit RewardedAd(std::string unitId) : FullScreenAd(std::move(unitId)) {}
    bool earned_ = false;
};

}  // namespace sdk::ads::primary
