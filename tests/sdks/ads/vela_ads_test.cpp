/*
 * Exercises the second network, whose adverts are named by placement and report to listener
 * objects instead of event members. The Recorder turns each listener call into a line of text, and
 * take() hands over the lines since the last look, so the tests compare both content and order.
 * The calls build on each other: initialize must have ended before load, and load before show.
 * Results come on a later frame or after a latency, so tests advance the game before reading them.
 * Both networks share the overlay state that tells what is on screen.
 */
#include "sdks/ads/vela/vela_ads.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads_fixture.hpp"
#include "sdks/ads/overlay.hpp"

using namespace sdk::ads;
using namespace sdk::ads::vela;

namespace {

// Writes down every listener call as one line.
struct Recorder : InitializationListener, LoadListener, ShowListener {
    std::vector<std::string> calls;

    void onInitializationComplete() override { calls.push_back("init complete"); }
    void onInitializationFailed(InitError e, const std::string&) override {
        calls.push_back(e == InitError::InvalidArgument ? "init failed: argument" : "init failed: internal");
    }
    void onAdLoaded(const std::string& p) override { calls.push_back("loaded " + p); }
    void onAdFailedToLoad(const std::string& p, LoadError e, const std::string&) override {
        // Indexed by the enum's number, so the order of the texts must follow the order of the
        // enumerators, and a new enumerator needs a text here. The same holds for the two tables
        // below.
        static const char* names[] = {"not initialised", "argument", "no fill"};
        calls.push_back("load failed " + p + ": " + names[int(e)]);
    }
    void onShowFailure(const std::string& p, ShowError e, const std::string&) override {
        static const char* names[] = {"not initialised", "not ready", "already showing", "argument", "internal"};
        calls.push_back("show failed " + p + ": " + names[int(e)]);
    }
    void onShowStart(const std::string& p) override { calls.push_back("start " + p); }
    void onShowClick(const std::string& p) override { calls.push_back("click " + p); }
    void onShowComplete(const std::string& p, CompletionState s) override {
        static const char* names[] = {"skipped", "completed", "unknown"};
        calls.push_back("complete " + p + ": " + names[int(s)]);
    }
    // Returns the lines and leaves the list empty, so each expectation covers only what came after
    // the one before it.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;
const std::string kInt = "Interstitial_Android";
const std::string kRew = "Rewarded_Android";

class VelaAdsTest : public adstest::AdsTest {
protected:
    // Brings the SDK to the started state and uses up the line this leaves in the recorder. It
    // returns void because the ASSERT macros need that. A failure ends only this helper, and the
    // calling test goes on.
    void startUp() {
        VelaAds::initialize("5734187", false, &rec);
        game.advance(0.6f);
        ASSERT_EQ(rec.take(), Calls{"init complete"});
    }
    void loadBoth() {
        VelaAds::load(kInt, &rec);
        VelaAds::load(kRew, &rec);
        game.advance(0.6f);
        // Loads with equal latency end in the order they were asked for.
        ASSERT_EQ(rec.take(), (Calls{"loaded " + kInt, "loaded " + kRew}));
    }
    Recorder rec;
};

}  // namespace

TEST_F(VelaAdsTest, StartUpWaitsItsLatencyAndRefusesAnEmptyGameId) {
    // An empty id is refused on the next frame without waiting for the latency, and it does not
    // stand in the way of the proper start that follows.
    VelaAds::initialize("", true, &rec);
    game.frame();
    EXPECT_EQ(rec.take(), Calls{"init failed: argument"});
    EXPECT_FALSE(VelaAds::isInitialized());

    VelaAds::initialize("5734187", true, &rec);
    game.advance(0.4f);
    EXPECT_TRUE(rec.calls.empty());
    game.advance(0.2f);
    EXPECT_EQ(rec.take(), Calls{"init complete"});
    EXPECT_TRUE(VelaAds::isInitialized());
    EXPECT_EQ(VelaAds::gameId(), "5734187");
    EXPECT_TRUE(VelaAds::testMode());

    // A start when already started reports completion on the next frame, with no latency, and
    // ignores the new arguments.
    VelaAds::initialize("other", false, &rec);
    game.frame();
    EXPECT_EQ(rec.take(), Calls{"init complete"});
    EXPECT_EQ(VelaAds::gameId(), "5734187") << "a started SDK keeps its game id";
}

TEST_F(VelaAdsTest, ForcedStartUpFailureCanBeTriedAgain) {
    configure(R"({"secondary": {"initFail": true}})");
    VelaAds::initialize("5734187", false, &rec);
    game.advance(0.6f);
    EXPECT_EQ(rec.take(), Calls{"init failed: internal"});
    // Goes back to the defaults. The failed attempt left the SDK not started, so the second
    // initialize runs in full.
    configure("{}");
    VelaAds::initialize("5734187", false, &rec);
    game.advance(0.6f);
    EXPECT_EQ(rec.take(), Calls{"init complete"});
}

TEST_F(VelaAdsTest, ConsentInForceAtStartUpIsKeptAndMarksTheAdverts) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        adstest::ResetAds reset;
        // The recorder belongs to the fixture and is not touched by ResetAds, so lines from the
        // round before must be cleared here.
        rec.calls.clear();
        EXPECT_FALSE(VelaAds::consentAtInitialization().has_value());
        MetaData gdpr("gdpr");
        gdpr.set("consent", consent);
        // Has to come before startUp(), because the consent in force at that moment is the one
        // remembered.
        VelaAds::setMetaData(gdpr);
        startUp();
        MetaData later("gdpr");
        // Flips the consent after start-up to show that the remembered value does not follow it.
        later.set("consent", !consent);
        VelaAds::setMetaData(later);
        EXPECT_EQ(VelaAds::consentAtInitialization(), consent);
        // Puts the first value back, so the current and the remembered consent agree when the
        // adverts are loaded and shown.
        VelaAds::setMetaData(gdpr);
        loadBoth();
        VelaAds::show(kInt, &rec);
        ASSERT_TRUE(fullScreenOverlay().has_value());
        EXPECT_EQ(fullScreenOverlay()->personalised, consent);
    }
}

TEST_F(VelaAdsTest, LoadFailsBeforeStartUpForUnknownPlacementsAndWithoutFill) {
    VelaAds::load(kInt, &rec);
    game.frame();
    EXPECT_EQ(rec.take(), Calls{"load failed " + kInt + ": not initialised"});

    configure(R"({"secondary": {"rewarded": {"fill": 0}}})");
    startUp();
    VelaAds::load("Banner_Android", &rec);
    VelaAds::load(kRew, &rec);
    VelaAds::load(kInt, &rec);
    // One frame separates the two kinds of failure: an unknown placement is reported straight
    // away, while a load without fill waits for the latency like one that succeeds.
    game.frame();
    EXPECT_EQ(rec.take(), Calls{"load failed Banner_Android: argument"});
    game.advance(0.6f);
    EXPECT_EQ(rec.take(), (Calls{"load failed " + kRew + ": no fill", "loaded " + kInt}));
    EXPECT_TRUE(VelaAds::isLoaded(kInt));
    EXPECT_FALSE(VelaAds::isLoaded(kRew));
}

TEST_F(VelaAdsTest, ShowEndsInTheStateThePlayerLeftItIn) {
    struct Case {
        const char* name;
        std::function<void(test::Game&)> act;
        const char* state;
    };
    // Each row ends a running video in its own way. Watching needs 5.1 s to get past the end of
    // the video before pressClose() is accepted. An interruption counts neither as skipped nor as
    // completed.
    const Case cases[] = {
        {"skipped", [](test::Game&) { EXPECT_TRUE(sdk::ads::testing::skipRewarded()); }, "skipped"},
        {"watched", [](test::Game& g) { g.advance(5.1f); EXPECT_TRUE(sdk::ads::pressClose()); }, "completed"},
        {"finished", [](test::Game&) { EXPECT_TRUE(sdk::ads::testing::finishRewarded()); }, "completed"},
        {"interrupted", [](test::Game&) { EXPECT_TRUE(sdk::ads::testing::interruptAdvert()); }, "unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adstest::ResetAds reset;
        rec.calls.clear();
        startUp();
        loadBoth();
        VelaAds::show(kRew, &rec);
        EXPECT_FALSE(VelaAds::isLoaded(kRew)) << "a show uses the load up";
        auto full = fullScreenOverlay();
        ASSERT_TRUE(full.has_value());
        EXPECT_EQ(full->network, Network::Secondary);
        EXPECT_EQ(full->kind, OverlayKind::RewardedVideo);
        EXPECT_TRUE(full->canSkip);
        EXPECT_FALSE(full->canClose);
        // Besides returning false, the call must leave the advert up, since the rest of the round
        // goes on using it.
        EXPECT_FALSE(sdk::ads::pressClose()) << "no close button while the video runs";
        // Lets the start be reported before the click.
        game.frame();
        EXPECT_TRUE(sdk::ads::testing::clickAdvert());
        c.act(game);
        // Read directly after the action with no frame between, so the completion arrives during
        // the call that ends the advert.
        EXPECT_EQ(rec.take(), (Calls{"start " + kRew, "click " + kRew, std::string("complete ") + kRew + ": " + c.state}));
        EXPECT_FALSE(anyFullScreen());
    }
}

TEST_F(VelaAdsTest, ShowFailsWhenItCannotShow) {
    // Before start-up the missing initialisation is what gets reported, although nothing has been
    // loaded either.
    VelaAds::show(kInt, &rec);
    game.frame();
    EXPECT_EQ(rec.take(), Calls{"show failed " + kInt + ": not initialised"});

    startUp();
    VelaAds::show(kInt, &rec);
    VelaAds::show("Nope", &rec);
    game.frame();
    EXPECT_EQ(rec.take(), (Calls{"show failed " + kInt + ": not ready", "show failed Nope: argument"}));

    loadBoth();
    VelaAds::show(kInt, &rec);
    // Both placements are loaded, but the interstitial already has the screen, so only the second
    // show is refused.
    VelaAds::show(kRew, &rec);
    game.frame();
    EXPECT_EQ(rec.take(), (Calls{"start " + kInt, "show failed " + kRew + ": already showing"}));
    EXPECT_TRUE(VelaAds::isLoaded(kRew)) << "a refused show keeps the load";
    EXPECT_TRUE(sdk::ads::testing::closeInterstitial());
    // Closing an interstitial is reported as skipped.
    EXPECT_EQ(rec.take(), Calls{"complete " + kInt + ": skipped"});

    // The rewarded advert was loaded under the old configuration. The failure setting still
    // applies because it is looked at when the show is made.
    configure(R"({"secondary": {"showFail": true}})");
    VelaAds::show(kRew, &rec);
    game.frame();
    EXPECT_EQ(rec.take(), Calls{"show failed " + kRew + ": internal"});
    EXPECT_FALSE(anyFullScreen());
}

TEST_F(VelaAdsTest, AnAdvertClosedAtOnceStillStartsFirst) {
    startUp();
    loadBoth();
    VelaAds::show(kInt, &rec);
    // No frame has run since show(), so the start is still waiting to be reported. The completion
    // has to queue behind it, or the listener would hear the end before the beginning.
    EXPECT_TRUE(sdk::ads::testing::closeInterstitial());
    game.frame();
    EXPECT_EQ(rec.take(), (Calls{"start " + kInt, "complete " + kInt + ": skipped"}));
}

TEST_F(VelaAdsTest, RemovedListenerHearsNothingMore) {
    // Held by pointer so that it can be destroyed in the middle of the test. The SDK keeps the
    // plain address, so removeListeners() must come before reset().
    auto gone = std::make_unique<Recorder>();
    VelaAds::initialize("5734187", false, gone.get());
    VelaAds::removeListeners(gone.get());
    gone.reset();
    game.advance(0.6f);
    // Removing the listener silences the calls but does not cancel the start-up.
    EXPECT_TRUE(VelaAds::isInitialized());

    auto other = std::make_unique<Recorder>();
    VelaAds::load(kRew, other.get());
    game.advance(0.6f);
    VelaAds::show(kRew, other.get());
    // Comes right after show(), so the start report that is still waiting must be dropped too, not
    // only later calls.
    VelaAds::removeListeners(other.get());
    other.reset();
    EXPECT_TRUE(sdk::ads::testing::skipRewarded());  // would reach the dead listener
    game.frame();
}

TEST_F(VelaAdsTest, ShowWithoutAListenerStillPlays) {
    startUp();
    loadBoth();
    // The recorder listened to the start-up and the loads, but a show without a listener must not
    // fall back to it.
    VelaAds::show(kRew);
    ASSERT_TRUE(anyFullScreen());
    EXPECT_TRUE(sdk::ads::testing::finishRewarded());
    // Gives any report still waiting a chance to arrive before the recorder is checked to be
    // empty.
    game.frame();
    EXPECT_TRUE(rec.calls.empty());
}
