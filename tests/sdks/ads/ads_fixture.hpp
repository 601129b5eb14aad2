#pragma once
// A fresh headless game with both ad networks and their config put back to
// their first-use state before and after each test.
#include <gtest/gtest.h>

#include <string>

#include "sdks/ads/ads_config.hpp"
#include "sdks/ads/ads_testing.hpp"
#include "support/test_game.hpp"

namespace adstest {

struct ResetAds {
    ResetAds() { sdk::ads::testing::resetAll(); }
    ~ResetAds() { sdk::ads::testing::resetAll(); }
};

class AdsTest : public ::testing::Test {
protected:
    void configure(const std::string& json) { sdk::ads::setAdsConfig(sdk::ads::parseAdsConfig(json)); }

    ResetAds reset_;  // first in, last out
    test::Game game;
};

}  // namespace adstest
