/*
 * Routes advert moments to AdCalls and ties SDK start-up and the exit report to the application's
 * life. A static initialiser registers the start-up hook, the hook subscribes Quit, and Quit sends
 * its event through Analytics. The interstitial calls all end in the same AdCalls operation.
 */
#include "game/monetization/korvi_ad_handler.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/monetization/analytics.hpp"
#include "game/state/game_constants.hpp"
#include "sdks/ads/vela/meta_data.hpp"
#include "sdks/ads/vela/vela_ads.hpp"

namespace {
// The engine's start-up hook for static facades: RunOnStart runs for the
// application without any scene object.
[[maybe_unused]] const bool registered = [] {
    engine::Application::addStartupHook([](engine::Application&) { KorviAdHandler::RunOnStart(); });
    return true;
}();
}  // namespace

void KorviAdHandler::initializeSDK(bool consent) {
    if (GameConstants::firstTimeCheck) return;
    // Set before the work begins, so a repeated call returns at once;
    // GameConstants::resetToInitialValues clears it and lets a new application run initialise
    // again.
    GameConstants::firstTimeCheck = true;
    sdk::ads::vela::MetaData gdpr("gdpr");
    gdpr.set("consent", consent);
    // Consent is handed over before AdCalls starts the ad SDKs, so it is already in place when
    // they come up.
    sdk::ads::vela::VelaAds::setMetaData(gdpr);
    AdCalls::instance->initializeSDK();
    Analytics::initialize(true);
}

void KorviAdHandler::RunOnStart() { engine::Application::quitting().subscribe(&KorviAdHandler::Quit); }

void KorviAdHandler::Quit() { Analytics::LogEvent("GameExitted", engine::SceneManager::activeScene().name(), 1); }

void KorviAdHandler::showPlayButtonInterstitial() { AdCalls::instance->showInterstitial(); }
void KorviAdHandler::showExitInterstitial() { AdCalls::instance->showInterstitial(); }
void KorviAdHandler::showSuccessInterstitial() { AdCalls::instance->showInterstitial(); }
void KorviAdHandler::showFailureInterstitial() { AdCalls::instance->showInterstitial(); }
void KorviAdHandler::showPauseInterstitial() { AdCalls::instance->showInterstitial(); }
void KorviAdHandler::showMREC() { AdCalls::instance->showBigBanner(); }
void KorviAdHandler::hideMREC() { AdCalls::instance->hideBigBanner(); }
void KorviAdHandler::hideBanner() { AdCalls::instance->RemoveBanner(); }

void KorviAdHandler::showBanner() {}
void KorviAdHandler::loadRewaredVideo() {}
void KorviAdHandler::showRewardedVideo() {}
