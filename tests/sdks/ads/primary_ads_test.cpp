/*
 * Exercises the primary network from start-up to the closing of full-screen adverts. A call such
 * as initialize, load or show starts work, and the test then advances the game clock to let the
 * latency pass and the events arrive. The Heard helper counts those events, while the shared
 * overlay state tells what is on screen. Since only one full-screen advert can be up and the ads
 * state outlives a single advert, loops that try several configurations reset it in each round.
 * Configuration has to be set before the call it is meant to affect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "ads_fixture.hpp"
#include "engine/core/time.hpp"
#include "sdks/ads/overlay.hpp"
#include "sdks/ads/primary/interstitial_ad.hpp"
#include "sdks/ads/primary/primary_ads.hpp"
#include "sdks/ads/primary/rewarded_ad.hpp"

using namespace sdk::ads;
using namespace sdk::ads::primary;

namespace {

// Counts of what one full-screen advert raised.
struct Heard {
    int loaded = 0, failed = 0, opening = 0, closed = 0, failedToShow = 0, rewards = 0;
    // Shared by load and show failures, so it holds whichever came last. It stays empty if neither
    // happened.
    std::optional<ErrorCode> lastError;

    // The handlers capture this object's address, so it must stay in place for as long as the
    // advert can raise events. Attach before calling load, or early events are missed.
    void attach(FullScreenAd& ad) {
        ad.onAdLoaded.subscribe([this] { ++loaded; });
        ad.onAdFailedToLoad.subscribe([this](const AdError& e) { ++failed, lastError = e.code; });
        ad.onAdOpening.subscribe([this] { ++opening; });
        ad.onAdClosed.subscribe([this] { ++closed; });
        ad.onAdFailedToShow.subscribe([this](const AdError& e) { ++failedToShow, lastError = e.code; });
    }
};

class PrimaryAdsTest : public adstest::AdsTest {};

}  // namespace

TEST_F(PrimaryAdsTest, StartUpCallbackComesOnAWorkerThreadAndItsWorkRunsNextFrame) {
    const auto mainThread = std::this_thread::get_id();
    // Optionals tell "never called" apart from any real value, here and for the other results
    // below.
    std::optional<std::thread::id> callbackThread;
    std::optional<bool> ready;
    unsigned long long callbackFrame = 0, workFrame = 0;
    std::optional<std::thread::id> workThread;

    PrimaryAds::initialize([&](const InitializationStatus& status) {
        callbackThread = std::this_thread::get_id();
        ready = status.ready;
        callbackFrame = engine::Time::frameCount();
        // Only queues the work. The lambda refers to locals of this test, so it has to run before
        // the test ends, which the check for zero pending items confirms.
        MainThreadExecutor::runOnMainThread([&] {
            workThread = std::this_thread::get_id();
            workFrame = engine::Time::frameCount();
        });
    });
    EXPECT_TRUE(PrimaryAds::initializing());
    // Nothing may arrive after 0.4 s, and the callback must have come after 0.2 s more, so the
    // start-up latency lies between 0.4 and 0.6 s.
    game.advance(0.4f);
    EXPECT_FALSE(callbackThread.has_value()) << "start-up takes its configured latency";

    game.advance(0.2f);
    ASSERT_TRUE(callbackThread.has_value());
    EXPECT_NE(*callbackThread, mainThread);
    EXPECT_TRUE(*ready);
    EXPECT_TRUE(PrimaryAds::isInitialized());
    EXPECT_EQ(MainThreadExecutor::pending(), 0u);
    EXPECT_EQ(workThread, mainThread);
    // If the callback comes during frame 30, the queued work runs in frame 31 and not later in the
    // same frame.
    EXPECT_EQ(workFrame, callbackFrame + 1);
}

TEST_F(PrimaryAdsTest, StartUpCanBeMadeToFailOrNeverEnd) {
    for (const char* json : {R"({"primary": {"initFail": true}})", R"({"primary": {"initNever": true}})"}) {
        SCOPED_TRACE(json);
        // Lives for one round of the loop, so a start-up that never ends does not leak into the
        // next configuration.
        adstest::ResetAds reset;
        configure(json);
        int calls = 0;
        bool ready = true;
        PrimaryAds::initialize([&](const InitializationStatus& s) { ++calls, ready = s.ready; });
        game.advance(2.0f);
        EXPECT_FALSE(PrimaryAds::isInitialized());
        // Asks the parsed configuration which case this is. A start-up that never ends makes no
        // callback and still counts as running, while a failed one calls back once with ready set
        // to false.
        if (sdk::ads::adsConfig().primary.initNever) {
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(PrimaryAds::initializing());
        } else {
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(ready);
        }
    }
}

TEST_F(PrimaryAdsTest, LoadEndsAfterItsLatencyFilledOrNot) {
    struct Case {
        const char* json;
        std::string unit;
        bool loads;
        std::optional<ErrorCode> error;
    };
    // The last row has an empty unit id. Its InvalidRequest error is not raised early but waits
    // for the same latency as the other two results.
    const Case cases[] = {
        {"{}", SampleUnits::interstitial, true, std::nullopt},
        {R"({"seed": 1, "primary": {"fill": 0.0}, "secondary": {"fill": 0.0}})", "unit/1", false, ErrorCode::NoFill},
        {"{}", "", false, ErrorCode::InvalidRequest},
    };
    for (const auto& c : cases) {
        // The brackets matter: they make a std::string first, since two plain character pointers
        // cannot be added.
        SCOPED_TRACE(c.json + (" unit " + c.unit));
        adstest::ResetAds reset;
        configure(c.json);
        auto ad = InterstitialAd::create(c.unit);
        Heard heard;
        heard.attach(*ad);
        ad->load(AdRequest{});
        EXPECT_EQ(ad->state(), AdState::Loading);
        // 0.45 s is still too early and 0.55 s in total is enough, which pins the load latency
        // between the two.
        game.advance(0.45f);
        EXPECT_EQ(heard.loaded + heard.failed, 0);
        game.advance(0.1f);
        EXPECT_EQ(ad->isLoaded(), c.loads);
        EXPECT_EQ(heard.loaded, c.loads ? 1 : 0);
        EXPECT_EQ(heard.failed, c.loads ? 0 : 1);
        // For a load that succeeds both sides are empty optionals, so this also checks that no
        // error was raised.
        EXPECT_EQ(heard.lastError, c.error);
    }
}

TEST_F(PrimaryAdsTest, EventsNeverComeFromInsideTheCallThatCausedThem) {
    // With no latency the load could end at once, which is the case where an event might slip out
    // from inside load().
    configure(R"({"primary": {"loadLatency": 0}})");
    auto ad = InterstitialAd::create("unit/1");
    Heard heard;
    heard.attach(*ad);
    ad->load(AdRequest{});
    // The advert is still loading, so the show is refused although the load needs no time. One
    // frame then delivers both results, and NotReady is the last error because a successful load
    // does not touch it.
    ad->show();  // not loaded yet
    EXPECT_EQ(heard.loaded + heard.failedToShow, 0);
    game.frame();
    EXPECT_EQ(heard.loaded, 1);
    EXPECT_EQ(heard.failedToShow, 1);
    EXPECT_EQ(heard.lastError, ErrorCode::NotReady);
}

TEST_F(PrimaryAdsTest, ShownInterstitialCoversTheScreenIsUsedUpAndClosesOnce) {
    auto ad = InterstitialAd::create(SampleUnits::interstitial);
    Heard heard;
    heard.attach(*ad);
    ad->load(AdRequest{});
    game.advance(0.6f);
    ASSERT_TRUE(ad->isLoaded());

    ad->show();
    // The load is used up when the show begins, not when the advert closes.
    EXPECT_FALSE(ad->isLoaded());
    auto full = fullScreenOverlay();
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->kind, OverlayKind::Interstitial);
    EXPECT_EQ(full->network, Network::Primary);
    EXPECT_EQ(full->unitId, SampleUnits::interstitial);
    EXPECT_EQ(full->rect, (Rect{0, 0, 1280, 720}));
    EXPECT_TRUE(full->canClose);
    EXPECT_TRUE(full->testAd);
    // Tests a point one pixel inside the button's top left corner, so that a button lying on the
    // screen's edge does not depend on how borders are counted.
    EXPECT_TRUE(full->rect.contains(full->button.x + 1, full->button.y + 1));

    // A second full-screen advert cannot go over it, and stays loaded.
    auto other = InterstitialAd::create("unit/2");
    Heard otherHeard;
    otherHeard.attach(*other);
    other->load(AdRequest{});
    game.advance(0.6f);
    other->show();
    // The refusal is reported as an event, so it needs a frame to arrive.
    game.frame();
    EXPECT_EQ(otherHeard.lastError, ErrorCode::AlreadyShowing);
    EXPECT_TRUE(other->isLoaded());

    EXPECT_EQ(heard.opening, 1);
    EXPECT_FALSE(sdk::ads::testing::skipRewarded()) << "not a rewarded video";
    EXPECT_TRUE(sdk::ads::testing::closeInterstitial());
    // The first close already took the advert away, so a second has nothing to act on and must not
    // raise onAdClosed again.
    EXPECT_FALSE(sdk::ads::testing::closeInterstitial());
    // No frame has run since the close, so the event was raised during closeInterstitial() itself.
    EXPECT_EQ(heard.closed, 1);
    EXPECT_FALSE(anyFullScreen());
    EXPECT_EQ(ad->state(), AdState::Used);
}

TEST_F(PrimaryAdsTest, AdvertOnScreenOutlivesTheGameDroppingItButALoadDoesNot) {
    int closed = 0, loaded = 0;
    auto showing = InterstitialAd::create("unit/1");
    showing->onAdClosed.subscribe([&] { ++closed; });
    showing->load(AdRequest{});
    game.advance(0.6f);
    showing->show();
    std::weak_ptr<InterstitialAd> watch = showing;
    showing.reset();
    // The test has given up its reference, so the advert on screen is being kept alive from the
    // ads side.
    EXPECT_FALSE(watch.expired());

    auto dropped = InterstitialAd::create("unit/2");
    dropped->onAdLoaded.subscribe([&] { ++loaded; });
    dropped->load(AdRequest{});
    // Nothing on screen holds this advert, so it goes away with its last owner and its load ends
    // without an event.
    dropped.reset();
    game.advance(0.6f);
    EXPECT_EQ(loaded, 0);

    ASSERT_TRUE(sdk::ads::testing::closeInterstitial());
    EXPECT_EQ(closed, 1);
    // Closing raises onAdClosed first and then lets go of the last reference.
    EXPECT_TRUE(watch.expired());
}

TEST_F(PrimaryAdsTest, ForcedShowFailureUsesTheAdvertUp) {
    configure(R"({"primary": {"interstitial": {"showFail": true}}})");
    auto ad = InterstitialAd::create("unit/1");
    Heard heard;
    heard.attach(*ad);
    ad->load(AdRequest{});
    game.advance(0.6f);
    ad->show();
    game.frame();
    EXPECT_FALSE(anyFullScreen());
    EXPECT_EQ(heard.failedToShow, 1);
    EXPECT_EQ(heard.lastError, ErrorCode::Internal);
    // A show that fails this way costs the load, unlike one refused with AlreadyShowing, which
    // leaves the advert loaded.
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(PrimaryAdsTest, RewardedVideoPaysOnlyWhenItRunsToTheEnd) {
    struct Case {
        const char* name;
        // The game is passed in, so the actions in the table need no captures.
        std::function<void(test::Game&)> act;
        int rewards;
    };
    // The video lasts 3 s. Watching for 3.1 s earns the reward and permits the close, the hook
    // ends the video without waiting, and closing after 1 s earns nothing. The advert closes once
    // in each row.
    const Case cases[] = {
        {"watched", [](test::Game& g) { g.advance(3.1f); sdk::ads::pressClose(); }, 1},
        {"finished by the hook", [](test::Game&) { sdk::ads::testing::finishRewarded(); }, 1},
        {"closed early", [](test::Game& g) { g.advance(1.0f); sdk::ads::testing::skipRewarded(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adstest::ResetAds reset;
        configure(R"({"primary": {"rewarded": {"videoSeconds": 3}}})");
        auto ad = RewardedAd::create(SampleUnits::rewarded);
        int rewards = 0, closed = 0;
        ad->onUserEarnedReward.subscribe([&](const Reward& r) {
            EXPECT_EQ(closed, 0) << "the reward comes before the close";
            // Adds the amount, not the number of events, so the expected 1 also checks the default
            // reward.
            rewards += r.amount;
        });
        ad->onAdClosed.subscribe([&] { ++closed; });
        ad->load(AdRequest{});
        game.advance(0.6f);
        ad->show();
        game.frame();
        auto full = fullScreenOverlay();
        ASSERT_TRUE(full.has_value());
        EXPECT_EQ(full->kind, OverlayKind::RewardedVideo);
        EXPECT_GT(full->countdown, 2.5f);
        // This network offers the player no skip, although the test hook can still end the video
        // early.
        EXPECT_FALSE(full->canSkip);
        c.act(game);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(anyFullScreen());
    }
}

TEST_F(PrimaryAdsTest, CountdownRunsInRealTimeWhileTheGameIsFrozen) {
    configure(R"({"primary": {"rewarded": {"videoSeconds": 2}}})");
    // Set before the load, so the load latency is shown to ignore the game's time scale as well as
    // the countdown.
    engine::Time::setTimeScale(0);
    auto ad = RewardedAd::create("unit/r");
    int rewards = 0;
    ad->onUserEarnedReward.subscribe([&](const Reward&) { ++rewards; });
    ad->load(AdRequest{});
    game.advance(0.6f);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    game.advance(1.0f);
    // A 2 s video minus 1 s played leaves 1 s. The tolerance allows for time advancing in frames.
    EXPECT_NEAR(fullScreenOverlay()->countdown, 1.0f, 0.05f);
    EXPECT_EQ(rewards, 0);
    game.advance(1.1f);
    // 2.1 s have passed in all. The reward is paid when the video ends, while the advert is still
    // up and waiting to be closed.
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(fullScreenOverlay()->canClose);
    EXPECT_TRUE(fullScreenOverlay()->finished);
}

TEST_F(PrimaryAdsTest, AutoCloseTakesAFinishedAdvertAway) {
    // An interstitial has no video to wait for, so the second counts from the show: still up after
    // 0.5 s, gone after 1.1 s.
    configure(R"({"autoClose": 1.0})");
    auto ad = InterstitialAd::create("unit/1");
    int closed = 0;
    ad->onAdClosed.subscribe([&] { ++closed; });
    ad->load(AdRequest{});
    game.advance(0.6f);
    ad->show();
    game.advance(0.5f);
    EXPECT_TRUE(anyFullScreen());
    game.advance(0.6f);
    EXPECT_FALSE(anyFullScreen());
    EXPECT_EQ(closed, 1);
}

TEST_F(PrimaryAdsTest, ResetForgetsPendingWork) {
    int loaded = 0, started = 0;
    auto ad = InterstitialAd::create("unit/1");
    ad->onAdLoaded.subscribe([&] { ++loaded; });
    ad->load(AdRequest{});
    PrimaryAds::initialize([&](const InitializationStatus&) { ++started; });
    // Both the load and the start-up are pending here. The test still holds the advert, so its
    // silence afterwards comes from the reset and not from the advert being dropped.
    PrimaryAds::resetForTests();
    game.advance(1.0f);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(PrimaryAds::isInitialized());
}
