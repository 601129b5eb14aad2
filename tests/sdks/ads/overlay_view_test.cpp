/*
 * Checks that the view objects built for the adverts match the overlay state and pass the player's
 * taps back to it. The tests bring an advert up through either network, let a frame run so that
 * the view follows the state, then look objects up by name and compare their bounds and texts.
 * Taps go through the engine's input, and their effect is read from the listeners and the overlay
 * state. The view exists only when the game has UI of its own, which is why the fixture makes a
 * canvas first.
 */
#include "sdks/ads/overlay_view.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads_fixture.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_painter.hpp"
#include "sdks/ads/overlay.hpp"
#include "sdks/ads/primary/banner_view.hpp"
#include "sdks/ads/primary/interstitial_ad.hpp"
#include "sdks/ads/vela/vela_ads.hpp"

using namespace sdk::ads;

namespace {

// A game whose own UI is up: a canvas of its own under the adverts.
class OverlayViewTest : public adstest::AdsTest {
protected:
    // The frame at the end lets the game canvas settle before a test brings up an advert.
    void SetUp() override {
        engine::CreateOptions options;
        options.layer = engine::kUILayer;
        auto& ui = game.scene().create("Game UI", options);
        ui.add<engine::RectTransform>();
        ui.add<engine::Canvas>();
        game.frame();
    }
    // A press and release through the real input and event system.
    void tap(const Rect& r) {
        // Aims at the middle of the rect, so {600, 650, 10, 10} is touched at (605, 655).
        const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        // The same touch id has to be used for the press and the release. Each is followed by its
        // own frame, so the event system handles them one after the other.
        engine::Input::testing::touchBegin(1, at);
        game.frame();
        engine::Input::testing::touchEnd(1);
        game.frame();
    }
    // Returns the first active object with this name, or null. Inactive objects are passed over,
    // so a view that was only switched off counts as gone, just like one that was destroyed.
    static engine::GameObject* find(const std::string& name) {
        for (engine::GameObject* g : engine::allLoadedObjects())
            if (g->name() == name && g->activeInHierarchy()) return g;
        return nullptr;
    }
    // Turns the laid-out bounds into the ads Rect type, so that they compare directly with the
    // overlay state. The object must have a RectTransform.
    static Rect onScreen(engine::GameObject& g) {
        const auto b = g.get<engine::RectTransform>()->screenBounds();
        return {b.x, b.y, b.width, b.height};
    }
    // Subscribes before loading and advances past the load latency, so the caller gets an advert
    // that is ready to show. The caller has to hold the returned pointer until then.
    std::shared_ptr<primary::InterstitialAd> loadedInterstitial(std::function<void()> onClosed) {
        auto ad = primary::InterstitialAd::create("unit/1");
        ad->onAdClosed.subscribe(std::move(onClosed));
        ad->load(primary::AdRequest{});
        game.advance(0.6f);
        return ad;
    }
};

}  // namespace

// Does without the fixture on purpose, because its SetUp would add the game UI whose absence is
// tested here.
TEST(OverlayViewHeadless, WithoutAnyGameUiTheAdvertsAreStateOnly) {
    // Declared before the game, so it is constructed first and destroyed after the game has gone.
    adstest::ResetAds reset;
    test::Game game;
    auto ad = primary::InterstitialAd::create("unit/1");
    ad->load(primary::AdRequest{});
    game.advance(0.6f);
    ad->show();
    game.frame();
    EXPECT_TRUE(anyFullScreen());
    EXPECT_EQ(overlayViewRoot(), nullptr);
}

TEST_F(OverlayViewTest, AdvertsSitWhereTheOverlayStateSaysAndAreDrawnOverTheGame) {
    auto strip = primary::BannerView::create("unit/b", primary::AdSize::banner(), primary::AdPosition::Top);
    auto rect = primary::BannerView::create("unit/m", primary::AdSize::mediumRectangle(),
                                            primary::AdPosition::BottomLeft);
    strip->load(primary::AdRequest{});
    rect->load(primary::AdRequest{});
    game.advance(0.6f);

    // The later lines use this pointer, so the test has to stop here if no view was built.
    ASSERT_NE(overlayViewRoot(), nullptr);
    auto* canvas = overlayViewRoot()->get<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, kOverlaySortingOrder);
    auto* banner = find("Banner");
    auto* mrec = find("Medium rectangle");
    ASSERT_TRUE(banner && mrec);
    EXPECT_EQ(onScreen(*banner), strip->rect());
    EXPECT_EQ(onScreen(*mrec), rect->rect());
    EXPECT_NE(find("Test badge"), nullptr) << "the default config serves test adverts";

    engine::UiBatch batch;
    // Painting fills a batch in memory, so this shows that the canvas yields something to draw
    // without opening a window.
    EXPECT_GT(engine::UiPainter::paintCanvas(*canvas, batch), 4);

    rect->hide();
    // hide() changes the overlay state at once, but the view objects follow only when a frame
    // runs.
    game.frame();
    EXPECT_EQ(find("Medium rectangle"), nullptr);
    EXPECT_NE(find("Banner"), nullptr);

    // It stays over the game whatever scene comes next.
    EXPECT_EQ(&overlayViewRoot()->scene(), &game.app().persistentScene());
}

TEST_F(OverlayViewTest, TheCloseButtonEndsTheInterstitialAndTheGameBelowTakesNoTaps) {
    int closed = 0;
    auto ad = loadedInterstitial([&] { ++closed; });
    ad->show();
    game.frame();
    auto* close = find("Close");
    ASSERT_NE(close, nullptr);
    // A copy is taken because the overlay state is empty once the advert has closed.
    const Rect button = fullScreenOverlay()->button;
    EXPECT_EQ(onScreen(*close), button);
    // The countdown object is present for an interstitial too, but with nothing to count its text
    // stays empty.
    EXPECT_EQ(find("Countdown")->get<engine::Text>()->text, "");

    tap({600, 650, 10, 10});  // off the card, on the dimmed game
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(anyFullScreen());

    // tap() ends with a frame, so by the checks below the close has been handled and the view
    // removed.
    tap(button);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(anyFullScreen());
    EXPECT_EQ(find("Full screen advert"), nullptr);
}

TEST_F(OverlayViewTest, SecondNetworkVideoShowsItsCountdownAndIsSkippedOrClickedByTaps) {
    // Listeners are passed as plain pointers. Both locals live until the end of the test, so they
    // outlast the calls made to them.
    struct Listener : vela::ShowListener {
        std::vector<std::string> heard;
        void onShowFailure(const std::string&, vela::ShowError, const std::string&) override { heard.push_back("failure"); }
        void onShowStart(const std::string&) override { heard.push_back("start"); }
        void onShowClick(const std::string&) override { heard.push_back("click"); }
        void onShowComplete(const std::string&, vela::CompletionState s) override {
            heard.push_back(s == vela::CompletionState::Skipped ? "skipped" : "not skipped");
        }
    } listener;
    // Stands in where a listener is required but its calls do not matter here.
    struct Quiet : vela::InitializationListener, vela::LoadListener {
        void onInitializationComplete() override {}
        void onInitializationFailed(vela::InitError, const std::string&) override {}
        void onAdLoaded(const std::string&) override {}
        void onAdFailedToLoad(const std::string&, vela::LoadError, const std::string&) override {}
    } quiet;
    // Start-up, load and show each depend on the step before having ended, so the clock is
    // advanced between them. Without that, the load would fail as not initialised and the show as
    // not ready.
    vela::VelaAds::initialize("5734187", true, &quiet);
    game.advance(0.6f);
    vela::VelaAds::load("Rewarded_Android", &quiet);
    game.advance(0.6f);
    vela::VelaAds::show("Rewarded_Android", &listener);
    game.advance(1.0f);

    auto* countdown = find("Countdown");
    ASSERT_NE(countdown, nullptr);
    // One second has played and four remain, shown in whole seconds.
    EXPECT_EQ(countdown->get<engine::Text>()->text, "Reward in 4 s");
    EXPECT_EQ(find("Close")->getInChildren<engine::Text>()->text, "Skip");
    EXPECT_NE(find("Consent"), nullptr) << "no consent was given";

    // The card is tapped first because a click must leave the advert up. The second tap falls on
    // the same button that closes other adverts, but while the video runs it skips.
    tap(onScreen(*find("Card")));
    tap(fullScreenOverlay()->button);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start", "click", "skipped"}));
    EXPECT_FALSE(anyFullScreen());
}
