/*
 * Plays the player's part in tests by calling the press and click functions behind the on-screen
 * buttons, with the close, skip and finish hooks first checking which kind of advert is up.
 */
#include "sdks/ads/ads_testing.hpp"

#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_runtime.hpp"
#include "sdks/ads/full_screen.hpp"
#include "sdks/ads/primary/primary_ads.hpp"
#include "sdks/ads/vela/vela_ads.hpp"

namespace sdk::ads::testing {

bool closeInterstitial() {
    if (detail::fullScreenKind() != OverlayKind::Interstitial) return false;
    return pressClose() || pressSkip();
}

bool skipRewarded() {
    if (detail::fullScreenKind() != OverlayKind::RewardedVideo) return false;
    return pressSkip() || pressClose();
}

// Finishing pays the reward before the close, the order a player who watches to the end would see.
bool finishRewarded() {
    if (detail::fullScreenKind() != OverlayKind::RewardedVideo) return false;
    detail::finishFullScreenVideo();
    // The reward handler may already have taken the advert away.
    if (detail::fullScreenKind() == OverlayKind::RewardedVideo) pressClose();
    return true;
}

bool clickAdvert() { return sdk::ads::clickAdvert(); }

bool interruptAdvert() { return detail::interruptFullScreen(); }

// The config returns to its defaults before resetRuntime, which seeds the generator from it.
void resetAll() {
    primary::PrimaryAds::resetForTests();
    vela::VelaAds::resetForTests();
    detail::resetFullScreen();
    setAdsConfig(AdsConfig{});
    detail::resetRuntime();
}

}  // namespace sdk::ads::testing
