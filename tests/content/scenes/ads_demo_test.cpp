/*
 * Plays the advert demo through with both networks set to fill nothing, and reads the log to see
 * that the fallbacks ran. Autoplay presses the advert moments, so the test waits for the closing
 * log line and counts afterwards. Game constants and advert settings are global: they are set
 * before the game is built and put back once the inner block has destroyed it.
 */
#include <gtest/gtest.h>

#include "content/build_list.hpp"
#include "engine/core/application.hpp"
#include "game/monetization/ad_calls.hpp"
#include "game/state/game_constants.hpp"
#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_testing.hpp"
#include "support/test_game.hpp"

namespace {

// With no advert filled on either network, every placement of the demo takes
// the fallback path and says so.
TEST(AdsDemoScene, WithNothingFilledEveryPlacementFallsBack) {
    GameConstants::resetToInitialValues();
    sdk::ads::testing::resetAll();
    sdk::ads::setAdsConfig(sdk::ads::parseAdsConfig(R"({"seed": 1, "primary": {"fill": 0.0}, "secondary": {"fill": 0.0}})"));
    content::ContentOptions options;
    options.autoplay = true;
    options.promoBaseUrl = "http://127.0.0.1:9/cp";  // nothing listens: panels stay hidden
    {
        test::Game game({.buildList = content::buildList(options)});
        game.loadScene("AdsDemo");
        ASSERT_TRUE(game.advanceUntil([&] { return game.logged("AdsDemo: all advert moments pressed"); }, 40.0f));
        EXPECT_EQ(game.loggedCount("Admob not Loaded"), 5u) << "five interstitial moments";
        // A lower bound, as other placements may log this failure besides the five interstitials.
        EXPECT_GE(game.loggedCount("VelaAds OnVelaAdsShowFailure"), 5u);
        EXPECT_TRUE(game.logged("AdsDemo: rewarded video requested"));
        EXPECT_FALSE(game.logged("AdsDemo: Reward given: 500 coins"));
    }
    sdk::ads::testing::resetAll();
    sdk::ads::setAdsConfig({});
    GameConstants::resetToInitialValues();
}

}  // namespace
