/*
 * Checks how JSON text turns into an AdsConfig, which defaults fill the gaps, and which input is
 * refused with a ConfigError. Three of the tests work on the value or error that parseAdsConfig
 * hands back, so they need no reset. The last one goes through loadAdsConfigFile, which replaces
 * the shared config read by adsConfig(), and so it holds a ResetAds for its whole length.
 */
#include "sdks/ads/ads_config.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "ads_fixture.hpp"

using sdk::ads::AdsConfig;
using sdk::ads::ConfigError;
using sdk::ads::parseAdsConfig;
using sdk::ads::PlacementKind;

TEST(AdsConfig, EmptyConfigServesTestAdvertsFilledAfterHalfASecond) {
    const AdsConfig c = parseAdsConfig("{}");
    for (const auto* n : {&c.primary, &c.secondary}) {
        EXPECT_TRUE(n->testMode);
        EXPECT_DOUBLE_EQ(n->initLatency, 0.5);
        for (const auto* k : {&n->interstitial, &n->rewarded, &n->banner, &n->mrec}) {
            EXPECT_DOUBLE_EQ(k->fill, 1.0);
            EXPECT_DOUBLE_EQ(k->loadLatency, 0.5);
            EXPECT_FALSE(k->showFail);
        }
    }
    EXPECT_GT(c.primary.rewarded.videoSeconds, 0);
    EXPECT_GT(c.secondary.interstitial.videoSeconds, 0);
    EXPECT_FALSE(c.autoClose.has_value());
}

TEST(AdsConfig, NetworkFillReachesEveryKindAndKindSectionsWinWhateverTheKeyOrder) {
    const AdsConfig none = parseAdsConfig(R"({"seed": 1, "primary": {"fill": 0.0}, "secondary": {"fill": 0.0}})");
    EXPECT_EQ(none.seed, 1u);
    for (const auto* k : {&none.primary.interstitial, &none.primary.rewarded, &none.primary.banner,
                          &none.primary.mrec, &none.secondary.interstitial, &none.secondary.rewarded})
        EXPECT_EQ(k->fill, 0.0);

    // The key order matters here: "rewarded" comes before the network's own "fill". If keys were
    // applied as they are met, the later 0.25 would overwrite the rewarded fill of 1.
    const AdsConfig mixed = parseAdsConfig(
        R"({"primary": {"rewarded": {"fill": 1, "videoSeconds": 2}, "fill": 0.25, "loadLatency": 3,
                        "mrec": {"showFail": true}, "initNever": true},
            "secondary": {"initFail": true, "placements": {"Bonus": "rewarded"}}, "autoClose": 1.5})");
    EXPECT_EQ(mixed.primary.rewarded.fill, 1.0);
    EXPECT_EQ(mixed.primary.rewarded.videoSeconds, 2.0);
    // The rewarded section names no loadLatency, so the network's 3 has to reach it even though
    // other keys of that section are set.
    EXPECT_EQ(mixed.primary.rewarded.loadLatency, 3.0);
    EXPECT_EQ(mixed.primary.interstitial.fill, 0.25);
    EXPECT_EQ(mixed.primary.banner.fill, 0.25);
    EXPECT_TRUE(mixed.primary.mrec.showFail);
    EXPECT_FALSE(mixed.primary.banner.showFail);
    EXPECT_TRUE(mixed.primary.initNever);
    EXPECT_TRUE(mixed.secondary.initFail);
    // An empty optional never equals a number, so this also proves that autoClose was set.
    EXPECT_EQ(mixed.autoClose, 1.5);
    // Added placements join the defaults.
    EXPECT_EQ(mixed.placements.at("Bonus"), PlacementKind::Rewarded);
    EXPECT_EQ(mixed.placements.at("Interstitial_Android"), PlacementKind::Interstitial);
}

TEST(AdsConfig, RefusesFaultsNamingWhereTheyAre) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each text has a single fault, and the second string must appear in the error. A bad value is
    // named by its dotted path, an unknown key by its quoted name. A key can be known in one
    // section and refused in another, as videoSeconds is under banner.
    const Case cases[] = {
        {"[1, 2]", "must be an object"},
        {"{\"primary\": {\"fill\": 1.5}}", "primary.fill"},
        {"{\"primary\": {\"fill\": \"all\"}}", "primary.fill"},
        {"{\"secondary\": {\"rewarded\": {\"loadLatency\": -1}}}", "secondary.rewarded.loadLatency"},
        {"{\"primary\": {\"interstitial\": {\"fil\": 0}}}", "\"fil\""},
        {"{\"primary\": {\"banner\": {\"videoSeconds\": 3}}}", "\"videoSeconds\""},
        {"{\"secondary\": {\"banner\": {}}}", "\"banner\""},
        {"{\"secondary\": {\"placements\": {\"X\": \"video\"}}}", "secondary.placements.X"},
        {"{\"seed\": -3}", "seed"},
        {"{\"seed\": 1.5}", "seed"},
        {"{\"primary\": {\"initFail\": 1}}", "primary.initFail"},
        {"{\"speed\": 1}", "\"speed\""},
        {"{\"primary\": ", "not valid JSON"},
        {"{\"autoClose\": 1e999999}", "not valid JSON"},  // out of a double's range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseAdsConfig(c.json);
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(AdsConfig, FileLoadsOrLeavesTheConfigAsItWas) {
    adstest::ResetAds reset;
    test::TempDir dir;
    const std::string good = dir.file("ads.json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(good) << R"({"seed": 7, "secondary": {"fill": 0}})";
    sdk::ads::loadAdsConfigFile(good);
    EXPECT_EQ(sdk::ads::adsConfig().seed, 7u);
    EXPECT_EQ(sdk::ads::adsConfig().secondary.rewarded.fill, 0.0);

    const std::string bad = dir.file("bad.json");
    // The seed is valid and only the fill is out of range, so a half-applied load would show up as
    // seed 9 below.
    std::ofstream(bad) << R"({"seed": 9, "primary": {"fill": 2}})";
    for (const std::string& path : {bad, dir.file("missing.json")}) {
        try {
            sdk::ads::loadAdsConfigFile(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(sdk::ads::adsConfig().seed, 7u);
}
