/*
 * Creates interstitials on top of the shared full-screen flow, giving it their settings and the
 * sample unit that counts as a test advert.
 */
#include "sdks/ads/primary/interstitial_ad.hpp"

namespace sdk::ads::primary {

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string unitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

const AdKindConfig& InterstitialAd::kindConfig() const { return adsConfig().primary.interstitial; }

bool InterstitialAd::sampleUnit() const { return unitId() == SampleUnits::interstitial; }

}  // namespace sdk::ads::primary
