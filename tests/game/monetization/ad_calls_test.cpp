/*
 * Runs the ad manager inside a headless game and checks which advert appears, on which network and
 * unit, and what is logged. Each test opens the main menu first, since that creates the instance
 * behind ads(), and then starts the SDKs; the JSON config decides which network starts, fills or
 * lags. Calls then go either to the manager or to the static KorviAdHandler, and the results are
 * read from the overlays, the manager's own fields and the log. Tests that run several set-ups
 * reset the process state on each pass, because the manager and both networks are process-wide.
 */
#include "game/monetization/ad_calls.hpp"

#include <gtest/gtest.h>

#include "ads_game_fixture.hpp"
#include "sdks/ads/vela/vela_ads.hpp"

using sdk::ads::Network;
using sdk::ads::OverlayKind;
using sdk::ads::fullScreenOverlay;
using sdk::ads::vela::VelaAds;
namespace hooks = sdk::ads::testing;

namespace {

class AdCallsTest : public adsgame::AdsGame {};

using Strings = std::vector<std::string>;

}  // namespace

// The two ad kinds differ here on purpose of the expectations below: an interstitial call with no
// first-network slot gives up with one log line, while a rewarded call goes on to the second
// network.
TEST_F(AdCallsTest, BeforeTheFirstNetworkHasStartedOnlyTheRewardedVideoFallsBack) {
    openMainMenu(R"({"primary": {"initNever": true}})");
    startAdverts();
    ASSERT_TRUE(VelaAds::isLoaded(ads().myIntPlacementId)) << "the second network is ready";

    ads().showInterstitial();
    EXPECT_TRUE(game.logged("interstitial1 does not exist yet"));
    // These two lines belong to the path where slots exist but none is loaded. Their absence shows
    // that the call stopped earlier, at the missing slot, and did not fall back although the
    // second network was ready.
    EXPECT_FALSE(game.logged("No Interstital was Loaded"));
    EXPECT_FALSE(game.logged("Admob not Loaded"));

    int success = 0, fail = 0;
    ads().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    auto full = fullScreenOverlay();
    ASSERT_TRUE(full.has_value()) << "the player asked for a video: the second network has one";
    EXPECT_EQ(full->network, Network::Secondary);
    EXPECT_EQ(full->unitId, ads().myRewPlacementId);
    ASSERT_TRUE(hooks::finishRewarded());
    game.advance(1.0f);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_FALSE(ads().interstitial1);
    EXPECT_FALSE(ads().rewardedAd) << "the first network's ads wait for its start-up";
}

TEST_F(AdCallsTest, StartUpLoadsEverythingAndTheBannerShows) {
    openMainMenu();
    startAdverts();
    // Lines come back in the order they were logged, so this also fixes the start-up sequence.
    // Prefixes match at the start of a line only, which is why "Banner" does not pick up the "Big
    // Banner" lines and both are listed.
    EXPECT_EQ(lines({"VelaAds", "Banner", "Big Banner"}),
              (Strings{"VelaAds OnInitializationComplete", "Banner Ad 1 Req", "Big Banner Ad Req",
                       "VelaAds OnVelaAdsAdLoaded", "VelaAds OnVelaAdsAdLoaded", "Big Banner Ad Loaded"}));
    for (auto* slot : {&ads().interstitial1, &ads().interstitial2, &ads().interstitial3}) EXPECT_TRUE((*slot)->isLoaded());
    EXPECT_TRUE(ads().rewardedAd->isLoaded());
    EXPECT_EQ(banners(OverlayKind::Banner).size(), 1u);
    EXPECT_TRUE(banners(OverlayKind::MediumRectangle).empty()) << "hidden as soon as it loads";
    EXPECT_TRUE(ads().isBigBannerLoaded);
}

TEST_F(AdCallsTest, InterstitialsComeFromTheFirstLoadedSlotInOrder) {
    openMainMenu();
    startAdverts();
    // The order in which the slots are expected to be tried. No time passes inside the loop, so a
    // slot closed in one round is still loading in the next and cannot be chosen again.
    const std::string units[] = {ads().Admob_Interstitial_Android, ads().Admob_Interstitial2_Android,
                                 ads().Admob_Interstitial3_Android};
    // Closing a slot requests it again, so the next call takes the next slot.
    for (const auto& unit : units) {
        ads().showInterstitial();
        auto full = fullScreenOverlay();
        ASSERT_TRUE(full.has_value());
        EXPECT_EQ(full->unitId, unit);
        ASSERT_TRUE(hooks::closeInterstitial());
    }
    // Long enough for the closed slots to load again. With all of them ready the search has to
    // start from slot 1, not carry on after the last one used.
    game.advance(0.6f);
    ads().showInterstitial();
    EXPECT_EQ(fullScreenOverlay()->unitId, units[0]) << "slot 1 has loaded again";
    // That line marks the fallback to the second network, so its absence shows that the first
    // network served every call.
    EXPECT_FALSE(game.logged("Admob not Loaded"));
}

TEST_F(AdCallsTest, NoFirstNetworkInterstitialFallsBackAndRequestsAllSlotsAgain) {
    struct Case {
        const char* config;
        bool secondReady;
    };
    // Two ways of having no loaded slot. A loadLatency of 30 leaves the slots loading after the
    // 1.2 of startAdverts, and a fill of 0 makes their loads end without an ad. The second row
    // also keeps the other network from starting, so the fallback has nothing to show.
    const Case cases[] = {
        {R"({"primary": {"interstitial": {"loadLatency": 30}}})", true},
        {R"({"primary": {"interstitial": {"fill": 0}}, "secondary": {"initNever": true}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        adsgame::ResetProcessState reset;
        engine::Debug::clearCapture();
        openMainMenu(c.config);
        startAdverts();
        // The list holds copies of the three slot handles, so it still refers to the old ads after
        // the call has put new ones into the members.
        const auto before = {ads().interstitial1, ads().interstitial2, ads().interstitial3};

        ads().showInterstitial();
        const auto after = {ads().interstitial1, ads().interstitial2, ads().interstitial3};
        for (auto b = before.begin(), a = after.begin(); a != after.end(); ++a, ++b) {
            EXPECT_NE(*a, *b) << "every slot was requested again, also one still loading";
            // Read before a frame runs, while the new requests are still open. In the row with a
            // fill of 0 they would end without an ad later on.
            EXPECT_EQ((*a)->state(), sdk::ads::primary::AdState::Loading);
        }
        if (c.secondReady) {
            auto full = fullScreenOverlay();
            ASSERT_TRUE(full.has_value());
            EXPECT_EQ(full->network, Network::Secondary);
            EXPECT_EQ(full->unitId, ads().myIntPlacementId);
            // With the second network ready only the fallback line may appear. The other row
            // expects "No Interstital was Loaded" in front of it. The spelling has to match the
            // logged text.
            EXPECT_EQ(lines({"No Interstital", "Admob"}), Strings{"Admob not Loaded"});

            ASSERT_TRUE(hooks::closeInterstitial());
            game.advance(0.6f);
            // The listener's own line sits between the SDK's start and complete lines. The prefix
            // ends in "Show", so load events are filtered out.
            EXPECT_EQ(lines({"Vela Int", "VelaAds OnVelaAdsShow"}),
                      (Strings{"VelaAds OnVelaAdsShowStart", "Vela Int completed", "VelaAds OnVelaAdsShowComplete"}));
            EXPECT_TRUE(VelaAds::isLoaded(ads().myIntPlacementId)) << "loaded again after its show";
        } else {
            EXPECT_FALSE(sdk::ads::anyFullScreen());
            EXPECT_EQ(lines({"No Interstital", "Admob"}), (Strings{"No Interstital was Loaded", "Admob not Loaded"}));
            game.frame();
            EXPECT_TRUE(game.logged("VelaAds OnVelaAdsFailedToLoad")) << "the second network was asked to load";
        }
    }
}

TEST_F(AdCallsTest, MediumRectangleShowsOnlyOnceLoadedAndOnlyWhenAsked) {
    openMainMenu(R"({"primary": {"mrec": {"loadLatency": 3}}})");
    // Not startAdverts, because the test needs the moment when the rectangle is requested but not
    // loaded: 1 has passed and its loadLatency is 3.
    KorviAdHandler::initializeSDK(true);
    game.advance(1.0f);
    ASSERT_TRUE(game.logged("Big Banner Ad Req"));
    KorviAdHandler::showMREC();
    EXPECT_TRUE(banners(OverlayKind::MediumRectangle).empty());

    // At 4 in total the load has ended. The rectangle has to stay hidden, since showMREC acts only
    // on what is loaded when it is called.
    game.advance(3.0f);
    EXPECT_TRUE(game.logged("Big Banner Ad Loaded"));
    EXPECT_TRUE(banners(OverlayKind::MediumRectangle).empty()) << "the early show is not remembered";

    KorviAdHandler::showMREC();
    auto shown = banners(OverlayKind::MediumRectangle);
    ASSERT_EQ(shown.size(), 1u);
    // In the left corner with its lower edge at 470 + 250 = 720.
    EXPECT_EQ(shown[0].rect, (sdk::ads::Rect{0, 470, 300, 250}));
    KorviAdHandler::hideMREC();
    EXPECT_TRUE(banners(OverlayKind::MediumRectangle).empty());
}

TEST_F(AdCallsTest, RemovedBannersStayGoneForTheProcess) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two banners" : "one banner");
        adsgame::ResetProcessState reset;
        engine::Debug::clearCapture();
        // Has to be set before openMainMenu, because the scene builder runs it while creating the
        // manager. The flag is captured by value, as wire outlives this pass of the loop.
        wire = [two](AdCalls& a) {
            a.TwoBanners = two;
            a._bannerType = AdSizes::SmartBanner;
        };
        openMainMenu();
        startAdverts();
        // The second banner is requested after the big one, not next to the first, so the expected
        // order is not the order of the names.
        const Strings expected =
            two ? Strings{"Banner Ad 1 Req", "Big Banner Ad Req", "Banner Ad 2 Req", "Big Banner Ad Loaded"}
                : Strings{"Banner Ad 1 Req", "Big Banner Ad Req", "Big Banner Ad Loaded"};
        EXPECT_EQ(lines({"Banner", "Big Banner"}), expected);
        auto strips = banners(OverlayKind::Banner);
        ASSERT_EQ(strips.size(), two ? 2u : 1u);
        EXPECT_EQ(strips[0].rect, (sdk::ads::Rect{0, 0, 1280, 50}));
        EXPECT_EQ(bool(ads().bannerView2), two);

        // Put on screen first, so that the check below can tell removing the standard banners from
        // removing every banner.
        KorviAdHandler::showMREC();
        KorviAdHandler::hideBanner();
        // A second removal has to be harmless, although the banners are already gone. The wait
        // that follows gives a late load or refresh the chance to bring one back.
        KorviAdHandler::hideBanner();
        game.advance(2.0f);
        EXPECT_TRUE(banners(OverlayKind::Banner).empty());
        EXPECT_EQ(banners(OverlayKind::MediumRectangle).size(), 1u) << "the rectangle is not a standard banner";
        // Destroyed and not merely hidden, so nothing is left that could be shown again.
        EXPECT_TRUE(ads().bannerView1->isDestroyed());
    }
}

TEST_F(AdCallsTest, ALaterManagerLeavesTheFirstInCharge) {
    openMainMenu();
    startAdverts();
    // Kept as a plain address for comparing identity. If the manager were replaced during a scene
    // load, the new instance would differ from it.
    AdCalls* first = AdCalls::instance.get();
    const auto slot1 = ads().interstitial1;

    game.loadScene("GamePlay");
    game.frame();
    EXPECT_EQ(AdCalls::instance.get(), first) << "survives the scene load";
    // Loading the menu again runs its builder again and so creates a second manager object. The
    // short advance lets that one start and remove itself.
    game.loadScene("MainMenu");
    game.advance(0.2f);

    EXPECT_EQ(AdCalls::instance.get(), first);
    // The count proves that the extra object is gone. A check of the instance alone would pass
    // even if the duplicate lived on beside it.
    EXPECT_EQ(engine::findObjectsOfType<AdCalls>(true).size(), 1u);
    EXPECT_EQ(ads().interstitial1, slot1);
    EXPECT_TRUE(slot1->isLoaded());
    EXPECT_EQ(banners(OverlayKind::Banner).size(), 1u);
    // The log covers the whole test, so 1 means that the duplicate did not request a banner before
    // it went away.
    EXPECT_EQ(game.loggedCount("Banner Ad 1 Req"), 1u);
}

TEST_F(AdCallsTest, TestSwitchUsesTheSampleUnitsWhereItShould) {
    wire = [](AdCalls& a) { a.TestAds = true; };
    // Both networks are configured out of test mode, so the test flags seen below can come only
    // from the manager's TestAds switch.
    openMainMenu(R"({"primary": {"testMode": false}, "secondary": {"testMode": false}})");
    using sdk::ads::primary::SampleUnits;
    // An unwired object supplies the built-in unit ids. The switch has to leave the second and
    // third interstitial and the big banner at these values.
    const AdCalls defaults;
    EXPECT_EQ(ads().Admob_Interstitial_Android, SampleUnits::interstitial);
    EXPECT_EQ(ads().Admob_Interstitial_IOS, SampleUnits::interstitial);
    EXPECT_EQ(ads().Admob_Banner_Android1, SampleUnits::banner);
    EXPECT_EQ(ads().Admob_Banner_Android2, SampleUnits::banner);
    EXPECT_EQ(ads().Admob_Banner_IOS, SampleUnits::banner);
    EXPECT_EQ(ads().Admob_Rewarded_Android, SampleUnits::rewarded);
    EXPECT_EQ(ads().Admob_Rewarded_IOS, SampleUnits::rewarded);
    EXPECT_EQ(ads().Admob_Interstitial2_Android, defaults.Admob_Interstitial2_Android);
    EXPECT_EQ(ads().Admob_Interstitial3_Android, defaults.Admob_Interstitial3_Android);
    EXPECT_EQ(ads().Admob_Big_Banner_Android, defaults.Admob_Big_Banner_Android);

    startAdverts();
    EXPECT_TRUE(VelaAds::testMode());
    EXPECT_EQ(VelaAds::gameId(), ads().VelaIdAndroid);
    auto strip = banners(OverlayKind::Banner);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_TRUE(strip[0].testAd);
    KorviAdHandler::showMREC();
    // Using at(0) turns a missing rectangle into a reported exception instead of undefined
    // behaviour.
    EXPECT_FALSE(banners(OverlayKind::MediumRectangle).at(0).testAd) << "the rectangle keeps its own unit";
}

TEST_F(AdCallsTest, OlderButtonPaths) {
    openMainMenu(R"({"primary": {"rewarded": {"fill": 0}}})");
    // Called before the SDKs have started, when there is no rewarded ad object yet. The call has
    // to log that and return.
    ads().RewardVideo("SkipLevel");
    EXPECT_TRUE(game.logged("rewardedAd does not exist yet"));

    startAdverts();
    ads().showVelaInterstitial();
    EXPECT_TRUE(game.logged("Showing Vela Ad: " + ads().VelaIdAndroid));
    ASSERT_TRUE(fullScreenOverlay().has_value());
    EXPECT_EQ(fullScreenOverlay()->network, Network::Secondary);
    ASSERT_TRUE(hooks::closeInterstitial());

    // Shown on the second network without a listener: nobody is paid.
    int success = 0;
    // Installed by hand to detect a payment. ShowRewardedAd is not involved, so any count above 0
    // would mean that the older path had run a stored action.
    ads().successAction = [&] { ++success; };
    const auto firstAd = ads().rewardedAd;
    ads().RewardVideo("SkipLevel");
    EXPECT_EQ(ads().reward, "SkipLevel");
    EXPECT_EQ(fullScreenOverlay()->unitId, ads().myRewPlacementId);
    // The fallback also replaces the unfilled first-network ad with a new request.
    EXPECT_NE(ads().rewardedAd, firstAd);
    ASSERT_TRUE(hooks::finishRewarded());
    game.frame();
    EXPECT_EQ(success, 0);
    // This line comes from the listener, so its absence confirms that the video was shown without
    // one.
    EXPECT_FALSE(game.logged("Vela Rew completed"));

    // With the second network gone too, nothing can be shown.
    VelaAds::resetForTests();
    // Neither source is left: the first network has a rewarded fill of 0 and the second has just
    // been reset.
    ads().RewardVideo("SkipLevel");
    EXPECT_TRUE(game.logged("No Rewarded Video Shown"));
}
