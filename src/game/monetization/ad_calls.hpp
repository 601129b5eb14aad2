#pragma once
// The one object that talks to the two ad networks: three interstitial slots
// tried in order, the standard banners, the medium rectangle and a rewarded
// ad on the first network, with the second network's interstitial and
// rewarded placements as the fallback. It lives for the whole process: the
// first copy that a scene brings survives every scene load, later copies
// destroy themselves. Game code reaches it through KorviAdHandler, except the
// match's rewarded video, which calls instance->ShowRewardedAd.
//
// The public fields are the scene's wiring; the defaults are the game's own
// unit identifiers, which a scene may override.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "sdks/ads/primary/ad_types.hpp"
#include "sdks/ads/primary/banner_view.hpp"
#include "sdks/ads/primary/interstitial_ad.hpp"
#include "sdks/ads/primary/primary_ads.hpp"
#include "sdks/ads/primary/rewarded_ad.hpp"
#include "sdks/ads/vela/listeners.hpp"

// The size of both standard banners.
enum class AdSizes { Banner = 0, SmartBanner = 1 };

class AdCalls : public engine::Script,
                public sdk::ads::vela::InitializationListener,
                public sdk::ads::vela::LoadListener,
                public sdk::ads::vela::ShowListener {
public:
    using Callback = std::function<void()>;
    using Position = sdk::ads::primary::AdPosition;

    // The live manager; null until the first one is created, and again once
    // it is gone (the end of the application).
    static inline engine::Ref<AdCalls> instance;
    // Declared for scenes that bind to it; nothing sets or runs it.
    static inline std::function<void(const std::string&)> OnRewardCompleted;

    AdCalls();
    AdCalls(const AdCalls&) = default;
    ~AdCalls() override;

    std::string reward;  // tag given to RewardVideo; read by nothing
    std::shared_ptr<sdk::ads::primary::InterstitialAd> interstitial1, interstitial2, interstitial3;
    std::shared_ptr<sdk::ads::primary::BannerView> bannerView1, bannerView2;
    std::shared_ptr<sdk::ads::primary::BannerView> BigBannerView;
    std::shared_ptr<sdk::ads::primary::RewardedAd> rewardedAd;

    // The second network's game ids and placements.
    std::string VelaIdIOS = "5734186";
    std::string VelaIdAndroid = "5734187";
    std::string myRewPlacementId;  // set by the constructor
    std::string myIntPlacementId;

    // First network ad units.
    std::string Admob_Interstitial_Android = "ca-app-pub-6482049317528873/4810372914";
    std::string Admob_Interstitial2_Android = "ca-app-pub-6482049317528873/2184603759";
    std::string Admob_Interstitial3_Android = "ca-app-pub-6482049317528873/9637215408";
    std::string Admob_Banner_Android1 = "ca-app-pub-6482049317528873/5961830247";
    std::string Admob_Banner_Android2 = "ca-app-pub-6482049317528873/3370158926";
    std::string Admob_Big_Banner_Android = "ca-app-pub-6482049317528873/7718264093";
    std::string Admob_Rewarded_Android = "ca-app-pub-6482049317528873/1295047681";
    std::string Admob_Interstitial_IOS = "ca-app-pub-6482049317528873/8046317259";
    std::string Admob_Banner_IOS = "ca-app-pub-6482049317528873/6527903184";
    std::string Admob_Rewarded_IOS = "ca-app-pub-6482049317528873/4091726835";

    AdSizes _bannerType = AdSizes::Banner;
    Position _bannerPosition1 = Position::Top;
    Position _bannerPosition2 = Position::Bottom;
    bool TestAds = false;    // the networks' sample units and test mode
    bool TwoBanners = false;  // request banner 2 at all

    bool isBigBannerLoaded = false;  // the medium rectangle loaded once; never cleared
    // The pair of the rewarded call in progress; both are cleared as soon as
    // one of them runs, so no later video pays an ended call.
    Callback successAction;  // the video was watched to its reward
    Callback failAction;     // no video, or one closed, skipped or failed before its reward

    // Starts both SDKs; loading waits for their start-up callbacks.
    void initializeSDK();
    // The first loaded slot, else the second network, then all slots again.
    void showInterstitial();
    // A rewarded advert, from the first network if it has one loaded, else
    // from the second. Ends in exactly one of Success (watched to its reward)
    // and Fail (anything else). One call at a time: a call while another is
    // in progress fails at once and leaves that one as it was.
    void ShowRewardedAd(Callback Success, Callback Fail);
    void showBigBanner();
    void hideBigBanner();
    // Destroys the standard banners for the rest of the process.
    void RemoveBanner();
    void RewardVideo(const std::string& reward);
    void showVelaInterstitial();
    // ShowRewardedAd with the pair already set; nothing while a call is in progress.
    void showVelaRewarded();

    // First network events.
    void initComplete(const sdk::ads::primary::InitializationStatus& status);  // on the SDK's worker thread
    void HandleOnAdClosed1();
    void HandleOnAdClosed2();
    void HandleOnAdClosed3();
    void RewardedAd_OnAdFailedToLoad(const sdk::ads::primary::AdError& error);
    void HandleUserEarnedReward(const sdk::ads::primary::Reward& reward);
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow(const sdk::ads::primary::RewardedAd* ad, const sdk::ads::primary::AdError& error);
    void BigBannerAdLoaded();

    // Second network events.
    void onInitializationComplete() override;
    void onInitializationFailed(sdk::ads::vela::InitError error, const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, sdk::ads::vela::LoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placementId, sdk::ads::vela::ShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId, sdk::ads::vela::CompletionState state) override;

protected:
    void awake() override;
    void start() override;

private:
    // Where the advert of the rewarded call in progress is shown.
    enum class RewardedShow { None, FirstNetwork, SecondNetwork };
    RewardedShow rewardedShow_ = RewardedShow::None;
    // The first network's ad of that call, kept so its end still arrives
    // when the slot is requested anew meanwhile.
    std::shared_ptr<sdk::ads::primary::RewardedAd> rewardedShown_;
    // Ends the call in progress: clears the pair, then runs one of them.
    void endRewardedCall(bool rewarded);

    void initContinuation();  // main thread, the frame after start-up
    void RequestInterstitial1();
    void RequestInterstitial2();
    void RequestInterstitial3();
    void CreateAndLoadRewardedAd();
    void RequestBanner1();
    void RequestBanner2();
    void RequestBigBanner();
    void loadVelaInterstitial();
    void loadVelaRewarded();

    std::shared_ptr<sdk::ads::primary::InterstitialAd> requestInterstitial(const std::string& unitId,
                                                                           void (AdCalls::*onClosed)());
    std::shared_ptr<sdk::ads::primary::BannerView> requestBanner(const std::string& unitId, Position position);
    // Wraps a handler so that it does nothing once this manager is gone.
    template <class... A>
    std::function<void(A...)> handler(void (AdCalls::*fn)(A...)) {
        return [self = engine::Ref<AdCalls>(*this), fn](A... args) {
            if (AdCalls* p = self.get()) (p->*fn)(args...);
        };
    }
};
