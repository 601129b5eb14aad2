#pragma once
// A full-screen advert of the first network with a close button.
#include <memory>
#include <string>

#include "sdks/ads/primary/full_screen_ad.hpp"

namespace sdk::ads::primary {

class InterstitialAd final : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> create(std::string unitId);

protected:
    const AdKindConfig& kindConfig() const override;
    OverlayKind overlayKind() const override { return OverlayKind::Interstitial; }
    bool sampleUnit() const override;

private:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(std::move(unitId)) {}
};

}  // namespace sdk::ads::primary
