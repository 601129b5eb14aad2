/*
 * Drives KorviAdHandler through the ad and analytics SDKs and checks start-up, interstitials and
 * the quit report. Start-up state belongs to the process, so only the first initializeSDK call
 * counts until that state is reset. Results are read from the SDKs, the captured log and the
 * analytics log file.
 */
#include "game/monetization/korvi_ad_handler.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_game_fixture.hpp"
#include "sdks/ads/primary/primary_ads.hpp"
#include "sdks/ads/vela/vela_ads.hpp"
#include "sdks/analytics/analytics_sdk.hpp"
#include "sdks/analytics/tracker.hpp"

using sdk::ads::vela::VelaAds;

namespace {

class KorviAdHandlerTest : public adsgame::AdsGame {
protected:
    // Design events the analytics SDK wrote down.
    std::vector<std::string> designEvents() {
        // The log holds one JSON object per line, and the event ids come out in the order written.
        // A missing file gives an empty list.
        std::vector<std::string> out;
        std::ifstream in(game.dataDir() + "/" + sdk::analytics::Tracker::kLogFile);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["category"] == "design") out.push_back(e["event_id"]);
        }
        return out;
    }
};

}  // namespace

TEST_F(KorviAdHandlerTest, OnlyTheFirstStartUpOfAProcessCountsAndCarriesItsConsent) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent ? "accepted first" : "declined first");
        // Both rounds share one process, so the start-up state and captured log lines are cleared
        // first; otherwise the second round would see the consent and counts of the first.
        adsgame::ResetProcessState reset;
        engine::Debug::clearCapture();
        openMainMenu();
        EXPECT_FALSE(VelaAds::consentAtInitialization().has_value());

        KorviAdHandler::initializeSDK(consent);
        EXPECT_TRUE(GameConstants::firstTimeCheck);
        EXPECT_EQ(VelaAds::consentAtInitialization(), consent) << "consent is there before the start-up";
        EXPECT_TRUE(sdk::ads::primary::PrimaryAds::initializing());
        EXPECT_TRUE(sdk::analytics::AnalyticsSdk::isInitialized());

        // The later calls pass the opposite answer, so a call that wrongly took effect would flip
        // the stored consent as well as raise the counts.
        KorviAdHandler::initializeSDK(!consent);
        KorviAdHandler::initializeSDK(!consent);
        game.advance(1.2f);
        const auto stored = VelaAds::metaData("gdpr", "consent");
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(std::get<bool>(*stored), consent);
        EXPECT_EQ(game.loggedCount("VelaAds OnInitializationComplete"), 1u);
        EXPECT_EQ(game.loggedCount("Banner Ad 1 Req"), 1u);
        EXPECT_TRUE(sdk::ads::primary::PrimaryAds::isInitialized());
    }
}

TEST_F(KorviAdHandlerTest, EveryInterstitialMomentTakesTheSamePath) {
    openMainMenu();
    startAdverts();
    for (auto moment : {&KorviAdHandler::showPlayButtonInterstitial, &KorviAdHandler::showExitInterstitial,
                        &KorviAdHandler::showSuccessInterstitial, &KorviAdHandler::showFailureInterstitial,
                        &KorviAdHandler::showPauseInterstitial}) {
        // The moments that do nothing change nothing on screen first.
        const auto before = sdk::ads::overlays().size();
        KorviAdHandler::showBanner();
        KorviAdHandler::loadRewaredVideo();
        KorviAdHandler::showRewardedVideo();
        EXPECT_EQ(sdk::ads::overlays().size(), before);
        EXPECT_FALSE(sdk::ads::anyFullScreen());

        moment();
        auto full = sdk::ads::fullScreenOverlay();
        ASSERT_TRUE(full.has_value());
        EXPECT_EQ(full->unitId, ads().Admob_Interstitial_Android);
        // The advert must be closed before the next round, which starts by checking that nothing
        // covers the screen.
        ASSERT_TRUE(sdk::ads::testing::closeInterstitial());
        game.advance(0.6f);  // slot 1 loads again
    }
}

class QuitReport : public KorviAdHandlerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitReport, QuittingReportsTheSceneLeftFrom) {
    const std::string scene = GetParam();
    openMainMenu();
    KorviAdHandler::initializeSDK(true);
    game.loadScene(scene);
    game.frame();
    engine::Application::quit();
    game.frame();
    // The whole list is compared, so a second report or any other design event fails too. Leaving
    // from GamePlay gives "GameExitted:GamePlay:1".
    EXPECT_EQ(designEvents(), std::vector<std::string>{"GameExitted:" + scene + ":1"});
}

INSTANTIATE_TEST_SUITE_P(Scenes, QuitReport, ::testing::Values("MainMenu", "GamePlay"));
