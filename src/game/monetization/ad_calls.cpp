/*
 * Keeps adverts ready on two networks and routes show requests and SDK events between them.
 * initializeSDK() starts both; the first network's callback is queued to the main thread, where
 * initContinuation() fills the slots, and the second loads its placements from its own callback.
 * Unit ids are read when a slot is requested, so start() must have run by then for test units to
 * count. Closing an interstitial or rewarded ad of the first network requests its replacement.
 * ShowRewardedAd() records its network in rewardedShow_, and the event handlers use that to decide
 * whether endRewardedCall() may finish the call.
 */
#include "game/monetization/ad_calls.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "sdks/ads/vela/vela_ads.hpp"

using sdk::ads::primary::AdRequest;
using sdk::ads::primary::AdSize;
using sdk::ads::primary::BannerView;
using sdk::ads::primary::InterstitialAd;
using sdk::ads::primary::RewardedAd;
using sdk::ads::primary::SampleUnits;
using sdk::ads::vela::VelaAds;

namespace {

// A show path fails as a whole and the game goes on: the failure's message
// is the one trace it leaves.
void guardedBlock(const std::function<void()>& body) {
    // Whatever is thrown stops here, but steps of the body done before the throw stay done.
    try {
        body();
    } catch (const std::exception& e) {
        engine::Debug::log(e.what());
    } catch (...) {
        engine::Debug::log("unknown failure");
    }
}

// An advert that is not there yet (the first network has not finished its
// start-up) is a failure of the block that needs it.
template <class T>
T& must(const std::shared_ptr<T>& ad, const char* field) {
    if (!ad) throw std::logic_error(std::string(field) + " does not exist yet");
    return *ad;
}

void run(const AdCalls::Callback& action) {
    // Calling an empty std::function throws, so a missing callback is treated as nothing to do.
    if (action) action();
}

}  // namespace

AdCalls::AdCalls() {
    myRewPlacementId = "Rewarded_Android";
    myIntPlacementId = "Interstitial_Android";
}

// The second network is handed this object as a bare listener pointer, so it must be withdrawn
// before the object goes.
AdCalls::~AdCalls() { VelaAds::removeListeners(this); }

void AdCalls::awake() {
    engine::dontDestroyOnLoad(gameObject());
    if (instance) {
        engine::destroy(gameObject());
        // Leaving here keeps instance pointing at the first copy.
        return;
    }
    instance = *this;
}

void AdCalls::start() {
    if (!TestAds) return;
    Admob_Interstitial_Android = SampleUnits::interstitial;
    Admob_Interstitial_IOS = SampleUnits::interstitial;
    Admob_Banner_Android1 = SampleUnits::banner;
    Admob_Banner_Android2 = SampleUnits::banner;
    Admob_Banner_IOS = SampleUnits::banner;
    Admob_Rewarded_Android = SampleUnits::rewarded;
    Admob_Rewarded_IOS = SampleUnits::rewarded;
}

void AdCalls::initializeSDK() {
    // The callback holds a Ref and not this, because it may arrive after the manager is gone.
    sdk::ads::primary::PrimaryAds::initialize(
        [self = engine::Ref<AdCalls>(*this)](const sdk::ads::primary::InitializationStatus& status) {
            if (AdCalls* p = self.get()) p->initComplete(status);
        });
    VelaAds::initialize(VelaIdAndroid, TestAds, this);
}

void AdCalls::initComplete(const sdk::ads::primary::InitializationStatus&) {
    // The SDK's own thread: touch no advert here, only queue the work.
    sdk::ads::primary::MainThreadExecutor::runOnMainThread([self = engine::Ref<AdCalls>(*this)] {
        if (AdCalls* p = self.get()) p->initContinuation();
    });
}

// Until this has run, every first-network slot is null, which is why the show paths check for
// that.
void AdCalls::initContinuation() {
    CreateAndLoadRewardedAd();
    RequestInterstitial1();
    RequestInterstitial2();
    RequestInterstitial3();
    RequestBanner1();
    RequestBigBanner();
    if (TwoBanners) RequestBanner2();
}

// ---------------------------------------------------------------- requests

std::shared_ptr<InterstitialAd> AdCalls::requestInterstitial(const std::string& unitId, void (AdCalls::*onClosed)()) {
    // Returns the ad unloaded: the caller stores it in its slot and only then loads it, so slot
    // and close handler are in place before events come. onClosed names the handler that refills
    // the same slot.
    auto ad = InterstitialAd::create(unitId);
    ad->onAdClosed.subscribe(handler(onClosed));
    return ad;
}

void AdCalls::RequestInterstitial1() {
    interstitial1 = requestInterstitial(Admob_Interstitial_Android, &AdCalls::HandleOnAdClosed1);
    interstitial1->load(AdRequest{});
}

void AdCalls::RequestInterstitial2() {
    interstitial2 = requestInterstitial(Admob_Interstitial2_Android, &AdCalls::HandleOnAdClosed2);
    interstitial2->load(AdRequest{});
}

void AdCalls::RequestInterstitial3() {
    interstitial3 = requestInterstitial(Admob_Interstitial3_Android, &AdCalls::HandleOnAdClosed3);
    interstitial3->load(AdRequest{});
}

void AdCalls::CreateAndLoadRewardedAd() {
    rewardedAd = RewardedAd::create(Admob_Rewarded_Android);
    rewardedAd->onAdFailedToLoad.subscribe(handler(&AdCalls::RewardedAd_OnAdFailedToLoad));
    rewardedAd->onUserEarnedReward.subscribe(handler(&AdCalls::HandleUserEarnedReward));
    rewardedAd->onAdClosed.subscribe(handler(&AdCalls::HandleRewardedAdClosed));
    // With the ad itself: a failed show of another ad must not end the call.
    rewardedAd->onAdFailedToShow.subscribe(
        [self = engine::Ref<AdCalls>(*this), ad = rewardedAd.get()](const sdk::ads::primary::AdError& error) {
            // The captured ad is a bare pointer used only for comparison; a shared_ptr here would
            // let the ad keep itself alive through its own event.
            if (AdCalls* p = self.get()) p->HandleRewardedAdFailedToShow(ad, error);
        });
    // Loading comes last, once all handlers are subscribed, so an early event is not missed.
    rewardedAd->load(AdRequest{});
}

std::shared_ptr<BannerView> AdCalls::requestBanner(const std::string& unitId, Position position) {
    const AdSize size = _bannerType == AdSizes::SmartBanner ? AdSize::smartBanner() : AdSize::banner();
    return BannerView::create(unitId, size, position);
}

void AdCalls::RequestBanner1() {
    engine::Debug::log("Banner Ad 1 Req");
    bannerView1 = requestBanner(Admob_Banner_Android1, _bannerPosition1);
    bannerView1->load(AdRequest{});
}

void AdCalls::RequestBanner2() {
    engine::Debug::log("Banner Ad 2 Req");
    bannerView2 = requestBanner(Admob_Banner_Android2, _bannerPosition2);
    bannerView2->load(AdRequest{});
}

void AdCalls::RequestBigBanner() {
    engine::Debug::log("Big Banner Ad Req");
    BigBannerView = BannerView::create(Admob_Big_Banner_Android, AdSize::mediumRectangle(), Position::BottomLeft);
    BigBannerView->onAdLoaded.subscribe(handler(&AdCalls::BigBannerAdLoaded));
    BigBannerView->load(AdRequest{});
}

void AdCalls::loadVelaInterstitial() { VelaAds::load(myIntPlacementId, this); }

void AdCalls::loadVelaRewarded() { VelaAds::load(myRewPlacementId, this); }

// ---------------------------------------------------------------- show paths

void AdCalls::showInterstitial() {
    guardedBlock([&] {
        // Each return leaves only the lambda, so at most one slot is shown. With slot 1 unloaded
        // and slot 2 loaded, slot 2 shows, slot 3 is not looked at, and the requests below are
        // skipped because slot 2 refills itself on closing. A null slot throws in must() and ends
        // the whole block, second network included.
        if (must(interstitial1, "interstitial1").isLoaded()) return interstitial1->show();
        if (must(interstitial2, "interstitial2").isLoaded()) return interstitial2->show();
        if (must(interstitial3, "interstitial3").isLoaded()) return interstitial3->show();
        if (VelaAds::isInitialized()) {
            VelaAds::show(myIntPlacementId, this);
        } else {
            engine::Debug::log("No Interstital was Loaded");
            loadVelaInterstitial();
        }
        // Reached only when none of the three slots was loaded, whether or not the second network
        // was asked to show.
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
        engine::Debug::log("Admob not Loaded");
    });
}

void AdCalls::ShowRewardedAd(Callback Success, Callback Fail) {
    if (rewardedShow_ != RewardedShow::None) {
        // The call in progress keeps its pair and its advert.
        run(Fail);
        return;
    }
    successAction = std::move(Success);
    failAction = std::move(Fail);
    guardedBlock([&] {
        // No rewarded ad yet: the first network has not finished its start-up.
        if (rewardedAd && rewardedAd->isLoaded()) {
            // State and advert are recorded before show(), so an event raised from inside it
            // already finds the call in progress.
            rewardedShow_ = RewardedShow::FirstNetwork;
            rewardedShown_ = rewardedAd;
            rewardedAd->show();
        } else if (VelaAds::isInitialized()) {
            rewardedShow_ = RewardedShow::SecondNetwork;
            VelaAds::show(myRewPlacementId, this);
        } else {
            // Read before the fail action runs, since that action may itself change the slot. A
            // null ad is left for initContinuation() to create; only an existing but unloaded one
            // is replaced.
            const bool started = rewardedAd != nullptr;
            endRewardedCall(false);
            if (started) CreateAndLoadRewardedAd();
        }
    });
}

// State and pair are cleared before the callback runs, so a callback that calls ShowRewardedAd()
// again is accepted and its new pair is not wiped. Clearing also makes the end happen once: a
// reward calls this with true and sets None, and the close event that follows then finds no call
// to fail.
void AdCalls::endRewardedCall(bool rewarded) {
    rewardedShow_ = RewardedShow::None;
    rewardedShown_.reset();
    const Callback success = std::exchange(successAction, nullptr);
    const Callback fail = std::exchange(failAction, nullptr);
    run(rewarded ? success : fail);
}

// Leaves rewardedShow_ untouched, unlike ShowRewardedAd(), so with no other call in progress a
// close or failed show on this path runs no fail action.
void AdCalls::RewardVideo(const std::string& rewardTag) {
    reward = rewardTag;
    guardedBlock([&] {
        if (must(rewardedAd, "rewardedAd").isLoaded()) return rewardedAd->show();
        if (VelaAds::isInitialized())
            VelaAds::show(myRewPlacementId);
        else
            engine::Debug::log("No Rewarded Video Shown");
        // Reached only with an ad that exists but is not loaded; a null one has already thrown in
        // must().
        CreateAndLoadRewardedAd();
    });
}

void AdCalls::showVelaInterstitial() {
    guardedBlock([&] {
        if (!VelaAds::isInitialized()) return;
        engine::Debug::log("Showing Vela Ad: " + VelaIdAndroid);
        VelaAds::show(myIntPlacementId, this);
    });
}

void AdCalls::showVelaRewarded() {
    // The pair is that call's own: refusing it would end the call twice.
    if (rewardedShow_ != RewardedShow::None) return;
    // The parameters are taken by value, so the pair is copied first and can then be moved back
    // into the same members.
    ShowRewardedAd(successAction, failAction);
}

void AdCalls::showBigBanner() {
    // The view exists from its request onwards, so the flag is what holds this back until the ad
    // has loaded.
    if (isBigBannerLoaded && BigBannerView) BigBannerView->show();
}

void AdCalls::hideBigBanner() {
    if (isBigBannerLoaded && BigBannerView) BigBannerView->hide();
}

void AdCalls::RemoveBanner() {
    guardedBlock([&] {
        // Each view is tested separately: the second stays null unless TwoBanners is set, and both
        // are null before start-up finishes.
        if (bannerView1) bannerView1->destroy();
        if (bannerView2) bannerView2->destroy();
    });
}

// ---------------------------------------------------------------- first network events

void AdCalls::HandleOnAdClosed1() { RequestInterstitial1(); }
void AdCalls::HandleOnAdClosed2() { RequestInterstitial2(); }
void AdCalls::HandleOnAdClosed3() { RequestInterstitial3(); }

void AdCalls::RewardedAd_OnAdFailedToLoad(const sdk::ads::primary::AdError&) {}

// Pays the call shown on this network, or on RewardVideo's path whatever
// pair is set; never a call whose video is on the second network.
void AdCalls::HandleUserEarnedReward(const sdk::ads::primary::Reward&) {
    if (rewardedShow_ != RewardedShow::SecondNetwork) endRewardedCall(true);
}

void AdCalls::HandleRewardedAdClosed() {
    // The fresh ad first, so a fail action that asks again finds it loading.
    CreateAndLoadRewardedAd();
    // Still in progress here means closed before the reward.
    if (rewardedShow_ == RewardedShow::FirstNetwork) endRewardedCall(false);
}

void AdCalls::HandleRewardedAdFailedToShow(const RewardedAd* ad, const sdk::ads::primary::AdError&) {
    // If ad A is being shown and the slot meanwhile holds ad B, a failure reported for B does not
    // match rewardedShown_ and A's call goes on.
    if (rewardedShow_ == RewardedShow::FirstNetwork && ad == rewardedShown_.get()) endRewardedCall(false);
}

void AdCalls::BigBannerAdLoaded() {
    engine::Debug::log("Big Banner Ad Loaded");
    // Hidden as soon as it loads, so it stays off the screen until showBigBanner() is called.
    BigBannerView->hide();
    isBigBannerLoaded = true;
}

// ---------------------------------------------------------------- second network events

void AdCalls::onInitializationComplete() {
    // Both placements are loaded ahead, so that a later fallback show has something to play.
    loadVelaInterstitial();
    loadVelaRewarded();
    engine::Debug::log("VelaAds OnInitializationComplete");
}

void AdCalls::onInitializationFailed(sdk::ads::vela::InitError, const std::string&) {
    engine::Debug::log("VelaAds OnInitializationFailed");
}

void AdCalls::onAdLoaded(const std::string&) { engine::Debug::log("VelaAds OnVelaAdsAdLoaded"); }

void AdCalls::onAdFailedToLoad(const std::string&, sdk::ads::vela::LoadError, const std::string&) {
    engine::Debug::log("VelaAds OnVelaAdsFailedToLoad");
}

void AdCalls::onShowFailure(const std::string& placementId, sdk::ads::vela::ShowError, const std::string&) {
    engine::Debug::log("VelaAds OnVelaAdsShowFailure");
    // Both placements report to this listener, so the id is compared first; a failed interstitial
    // is only logged. The state check keeps a late report from ending a call on the first network.
    if (placementId == myRewPlacementId && rewardedShow_ == RewardedShow::SecondNetwork) endRewardedCall(false);
}

void AdCalls::onShowStart(const std::string&) { engine::Debug::log("VelaAds OnVelaAdsShowStart"); }

void AdCalls::onShowClick(const std::string&) { engine::Debug::log("VelaAds OnVelaAdsShowClick"); }

void AdCalls::onShowComplete(const std::string& placementId, sdk::ads::vela::CompletionState state) {
    // The interstitial is reloaded whatever its completion state, since no reward depends on it.
    // For the rewarded placement, a Skipped state runs the fail action and Completed the success
    // action; either way the next video is then loaded.
    if (placementId == myIntPlacementId) {
        loadVelaInterstitial();
        engine::Debug::log("Vela Int completed");
    } else if (placementId == myRewPlacementId) {
        // Only a video watched to its end pays; skipped or taken away, it does not.
        if (rewardedShow_ == RewardedShow::SecondNetwork)
            endRewardedCall(state == sdk::ads::vela::CompletionState::Completed);
        loadVelaRewarded();
        engine::Debug::log("Vela Rew completed");
    }
    engine::Debug::log("VelaAds OnVelaAdsShowComplete");
}
