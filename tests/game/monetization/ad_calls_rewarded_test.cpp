// AdCalls::ShowRewardedAd: every call ends in exactly one of its two actions,
// and only a video watched to its reward pays.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ads_game_fixture.hpp"
#include "game/monetization/ad_calls.hpp"
#include "sdks/ads/vela/vela_ads.hpp"

using sdk::ads::Network;
using sdk::ads::OverlayKind;
using sdk::ads::fullScreenOverlay;
using sdk::ads::vela::VelaAds;
namespace hooks = sdk::ads::testing;

namespace {

class AdCallsRewardedTest : public adsgame::AdsGame {};

// How one ShowRewardedAd call ended.
struct Outcome {
    // The actions passed to ShowRewardedAd capture this, so an Outcome has to stay alive at the
    // same address until its call has ended. Counters are used instead of flags so that an action
    // run twice shows up as 2.
    int success = 0, fail = 0;
    void ask(AdCalls& ads) {
        ads.ShowRewardedAd([this] { ++success; }, [this] { ++fail; });
    }
};

// A fill of 0 leaves the first network running but without a rewarded video, which pushes the call
// on to the second network. The next config empties both networks, so the second one is asked and
// has to refuse.
const char* const kNoFirst = R"({"primary": {"rewarded": {"fill": 0}}})";
const char* const kNoneLoaded = R"({"primary": {"rewarded": {"fill": 0}}, "secondary": {"rewarded": {"fill": 0}}})";

}  // namespace

TEST_F(AdCallsRewardedTest, EveryCallEndsOnceAndOnlyAWatchedVideoPays) {
    struct Case {
        const char* name;
        const char* config;
        // Empty means that no full-screen advert may be up right after the call. The player is
        // null in those rows and is not run.
        std::optional<Network> shownOn;
        std::function<bool()> player;
        bool paid;
        const char* logged;       // a line the call must leave, if any
        // Only true is checked. A false here does not claim that the old ad object was kept.
        bool requestsFirstAgain;  // a fresh first-network ad afterwards
    };
    const Case cases[] = {
        {"first network, watched", "{}", Network::Primary, hooks::finishRewarded, true, nullptr, true},
        {"first network, closed early", "{}", Network::Primary, hooks::skipRewarded, false, nullptr, true},
        {"first network, taken away", "{}", Network::Primary, hooks::interruptAdvert, false, nullptr, true},
        {"first network fails to show", R"({"primary": {"rewarded": {"showFail": true}}})", std::nullopt, nullptr,
         false, nullptr, false},
        {"second network, watched", kNoFirst, Network::Secondary, hooks::finishRewarded, true, "Vela Rew completed",
         false},
        {"second network, skipped", kNoFirst, Network::Secondary, hooks::skipRewarded, false, "Vela Rew completed",
         false},
        {"second network, taken away", kNoFirst, Network::Secondary, hooks::interruptAdvert, false,
         "Vela Rew completed", false},
        {"second network has none loaded", kNoneLoaded, std::nullopt, nullptr, false, "VelaAds OnVelaAdsShowFailure",
         false},
        {"second network fails to show", R"({"primary": {"rewarded": {"fill": 0}}, "secondary": {"showFail": true}})",
         std::nullopt, nullptr, false, "VelaAds OnVelaAdsShowFailure", false},
        {"nowhere", R"({"primary": {"rewarded": {"fill": 0}}, "secondary": {"initNever": true}})", std::nullopt,
         nullptr, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture object serves all the rows, so each pass clears the process state itself,
        // once here and once more when the pass ends. It has to come before openMainMenu, which
        // expects the newly built manager to register itself as the instance.
        adsgame::ResetProcessState reset;
        engine::Debug::clearCapture();
        openMainMenu(c.config);
        startAdverts();
        // Taken before the call, because a new request is recognised by rewardedAd no longer being
        // equal to this value.
        const auto firstAd = ads().rewardedAd;
        Outcome call;
        call.ask(ads());
        auto full = fullScreenOverlay();
        // Checked before any time passes: a video has to be up as soon as ShowRewardedAd returns,
        // and a row without one has to show nothing.
        EXPECT_EQ(full.has_value(), c.shownOn.has_value());
        if (full) {
            EXPECT_EQ(full->network, *c.shownOn);
            EXPECT_EQ(full->kind, OverlayKind::RewardedVideo);
            game.frame();
            EXPECT_TRUE(c.player());
        }
        game.advance(1.0f);  // late SDK events and reloads; an end twice would show here
        // The two expected counts add up to 1 in every row: 1 and 0 when paid, 0 and 1 otherwise.
        // A closed, interrupted or refused video therefore has to run the fail action and may not
        // end in silence.
        EXPECT_EQ(call.success, c.paid ? 1 : 0);
        EXPECT_EQ(call.fail, c.paid ? 0 : 1);
        EXPECT_FALSE(sdk::ads::anyFullScreen());
        if (c.logged) {
            EXPECT_TRUE(game.logged(c.logged));
        }
        if (c.requestsFirstAgain) {
            EXPECT_NE(ads().rewardedAd, firstAd);
        }
        // An empty optional compares unequal to a network, so rows that showed nothing skip this
        // check.
        if (c.shownOn == Network::Secondary) {
            EXPECT_TRUE(VelaAds::isLoaded(ads().myRewPlacementId)) << "loaded again after its show";
        }
    }
}

// A call that has ended holds nothing a later video could pay, whichever path
// shows that video.
TEST_F(AdCallsRewardedTest, AnEndedCallIsNeverPaidByALaterVideo) {
    struct Case {
        const char* name;
        const char* config;
        std::function<bool()> player;  // null: the call fails at once
        // Shows another video by a route that takes no actions of its own, so a pair left over
        // from the ended call would be the one to get paid.
        std::function<void(AdCalls&)> later;
    };
    const auto button = [](AdCalls& a) { a.showVelaRewarded(); };
    const auto olderPath = [](AdCalls& a) { a.RewardVideo("SkipLevel"); };
    const Case cases[] = {
        {"nothing started yet, then a second-network video",
         R"({"primary": {"initNever": true}, "secondary": {"initLatency": 3}})", nullptr, button},
        {"nothing started yet, then a first-network video",
         R"({"primary": {"initLatency": 3}, "secondary": {"initNever": true}})", nullptr, olderPath},
        {"paid on the first network, then RewardVideo", "{}", hooks::finishRewarded, olderPath},
        {"paid on the second network, then the button", kNoFirst, hooks::finishRewarded, button},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adsgame::ResetProcessState reset;
        openMainMenu(c.config);
        // With a player the first loads are awaited, so a video can be shown. Without one the SDKs
        // are only told to start, and an initLatency of 3 means that neither network is ready when
        // the call is made on the next lines.
        if (c.player)
            startAdverts();
        else
            KorviAdHandler::initializeSDK(true);
        Outcome call;
        call.ask(ads());
        if (c.player) {
            ASSERT_TRUE(sdk::ads::anyFullScreen());
            game.frame();
            ASSERT_TRUE(c.player());
        } else {
            EXPECT_EQ(call.fail, 1) << "neither network can show yet: the call fails at once";
            EXPECT_FALSE(sdk::ads::anyFullScreen());
        }
        // The wait of 4 is longer than the initLatency of 3 and leaves time for the load that
        // follows start-up.
        game.advance(4.0f);  // both networks up and loaded again
        // A copy of the counts at this moment. The stored actions still point at call, so a late
        // payment would change call and leave this copy as it was.
        const Outcome ended = call;

        c.later(ads());
        // This has to be fatal: without a later video on screen, unchanged counts would prove
        // nothing.
        ASSERT_TRUE(sdk::ads::anyFullScreen()) << "the later video is on screen";
        ASSERT_TRUE(hooks::finishRewarded());
        game.advance(1.0f);
        EXPECT_EQ(call.success, ended.success);
        EXPECT_EQ(call.fail, ended.fail);
        // Comparing with the copy only shows that nothing changed, so the sum also proves that the
        // call had ended exactly once before.
        EXPECT_EQ(call.success + call.fail, 1);
    }
}

// While a call is in progress a second one fails at once and the first goes
// on to its own end; the button that reuses the pair does nothing then.
TEST_F(AdCallsRewardedTest, OneCallAtATime) {
    struct Case {
        const char* name;
        const char* config;
        std::optional<Network> shownOn;
        bool firstPaid;
    };
    // In the last row nothing is on screen, yet the call is still open, because the second
    // network's refusal arrives only as time advances. An overlay check alone could not tell that
    // a call is in progress.
    const Case cases[] = {
        {"video on the first network", "{}", Network::Primary, true},
        {"video on the second network", kNoFirst, Network::Secondary, true},
        {"waiting for the second network's refusal", kNoneLoaded, std::nullopt, false},
    };
    for (const auto& c : cases) {
        for (bool viaButton : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (viaButton ? ", then the button" : ", then another call"));
            adsgame::ResetProcessState reset;
            openMainMenu(c.config);
            startAdverts();
            Outcome first, second;
            first.ask(ads());
            if (viaButton)
                ads().showVelaRewarded();
            else
                second.ask(ads());
            // Tested with no frame in between, so the refusal of the second call has to be
            // immediate. On the button route second is not asked at all and stays at 0 and 0.
            EXPECT_EQ(second.fail, viaButton ? 0 : 1);
            EXPECT_EQ(first.success + first.fail, 0) << "the first call is still in progress";
            auto full = fullScreenOverlay();
            EXPECT_EQ(full.has_value(), c.shownOn.has_value());
            if (full) {
                EXPECT_EQ(full->network, *c.shownOn);
                game.frame();
                ASSERT_TRUE(hooks::finishRewarded());
            }
            // Delivers what is still outstanding: the end of the watched video, or the refusal in
            // the row where nothing was loaded.
            game.advance(1.0f);
            EXPECT_EQ(first.success, c.firstPaid ? 1 : 0);
            EXPECT_EQ(first.fail, c.firstPaid ? 0 : 1);
            EXPECT_EQ(second.success, 0);
            // Repeated after the first call has ended, to catch an ending that also reaches the
            // refused call. With another call, second has to stay at 0 and 1.
            EXPECT_EQ(second.fail, viaButton ? 0 : 1);

            // Proves that the mark of a call in progress is cleared at the end and that a new
            // video was loaded meanwhile. The row without any fill is left out because it has
            // nothing to show.
            if (c.shownOn) {
                Outcome next;
                next.ask(ads());
                EXPECT_TRUE(sdk::ads::anyFullScreen()) << "the call after the first ended is served";
            }
        }
    }
}
