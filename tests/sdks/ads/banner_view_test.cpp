/*
 * Checks banner adverts through the overlay state, without drawing any pixels. The placement test
 * calls placeBanner directly with a size and a position. The other tests create banners, load
 * them, advance the game clock past the load latency and then read visibleBanners(), which lists
 * what is on screen now. Hiding, showing and destroying change that list at once, while a load
 * needs game time before its banner appears.
 */
#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "sdks/ads/overlay.hpp"
#include "sdks/ads/primary/banner_view.hpp"

using namespace sdk::ads;
using namespace sdk::ads::primary;

namespace {
class BannerViewTest : public adstest::AdsTest {};
}  // namespace

TEST(BannerPlacement, EachPositionPutsTheAdvertOnItsEdgeOrCorner) {
    struct Case {
        AdSize size;
        AdPosition position;
        Rect rect;
    };
    // Rects are x, y, width and height from the top left of a 1280 by 720 screen. A 320 by 50
    // banner is centred at x = (1280 - 320) / 2 = 480 and touches the bottom at y = 720 - 50 =
    // 670. The smart banner takes the full width, so its x is 0.
    const Case cases[] = {
        {AdSize::banner(), AdPosition::Top, {480, 0, 320, 50}},
        {AdSize::banner(), AdPosition::Bottom, {480, 670, 320, 50}},
        {AdSize::banner(), AdPosition::TopLeft, {0, 0, 320, 50}},
        {AdSize::banner(), AdPosition::TopRight, {960, 0, 320, 50}},
        {AdSize::banner(), AdPosition::BottomLeft, {0, 670, 320, 50}},
        {AdSize::banner(), AdPosition::BottomRight, {960, 670, 320, 50}},
        {AdSize::banner(), AdPosition::Center, {480, 335, 320, 50}},
        {AdSize::smartBanner(), AdPosition::Bottom, {0, 670, 1280, 50}},
        {AdSize::mediumRectangle(), AdPosition::BottomLeft, {0, 470, 300, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        EXPECT_EQ(placeBanner(c.size, c.position), c.rect);
    }
    // The position values are the network's own numbers.
    EXPECT_EQ(int(AdPosition::BottomLeft), 4);
    EXPECT_EQ(int(AdPosition::Center), 6);
}

TEST_F(BannerViewTest, ShowsWhenLoadedUnlessHiddenFirstAndIsGoneForGoodOnceDestroyed) {
    auto strip = BannerView::create(SampleUnits::banner, AdSize::banner(), AdPosition::Top);
    auto rect = BannerView::create("unit/mrec", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    int rectLoaded = 0;
    rect->onAdLoaded.subscribe([&] { ++rectLoaded; });
    // Hiding before the load must stick: the load still ends and raises onAdLoaded, but the
    // rectangle stays out of visibleBanners() until show().
    rect->hide();
    strip->load(AdRequest{});
    rect->load(AdRequest{});
    EXPECT_TRUE(visibleBanners().empty());
    game.advance(0.6f);

    EXPECT_EQ(rectLoaded, 1);
    auto shown = visibleBanners();
    // An assert, because the next lines index into the list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, OverlayKind::Banner);
    EXPECT_EQ(shown[0].rect, (Rect{480, 0, 320, 50}));
    EXPECT_TRUE(shown[0].testAd);

    rect->show();
    shown = visibleBanners();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, OverlayKind::MediumRectangle) << "the rectangle is drawn over the strips";

    strip->destroy();
    // The shared_ptr still keeps the object alive, so these calls are valid, but after destroy()
    // neither show() nor a new load may bring the strip back.
    strip->show();
    strip->load(AdRequest{});
    game.advance(0.6f);
    shown = visibleBanners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, OverlayKind::MediumRectangle);
    EXPECT_TRUE(strip->isDestroyed());
    EXPECT_FALSE(strip->isVisible());
}

TEST_F(BannerViewTest, ABannerNobodyHoldsStaysOnScreenUntilDestroyed) {
    // Watches the banner without owning it, so the ads code alone decides how long it lives once
    // the inner block ends.
    std::weak_ptr<BannerView> watch;
    {
        auto strip = BannerView::create("unit/b", AdSize::smartBanner(), AdPosition::Bottom);
        strip->load(AdRequest{});
        watch = strip;
    }
    game.advance(0.6f);
    ASSERT_EQ(visibleBanners().size(), 1u);
    // lock() makes a temporary owner that lasts to the end of this statement. After that,
    // expired() proves that destroy() also released the reference that kept the banner on screen.
    watch.lock()->destroy();
    EXPECT_TRUE(visibleBanners().empty());
    EXPECT_TRUE(watch.expired());
}

TEST_F(BannerViewTest, UnfilledBannerStaysOffScreen) {
    // The fill of 0 is set for "banner" only. The rectangle comes from the same BannerView class
    // but must not inherit it.
    configure(R"({"primary": {"banner": {"fill": 0}}})");
    auto strip = BannerView::create("unit/b", AdSize::banner(), AdPosition::Top);
    auto rect = BannerView::create("unit/m", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    int failed = 0;
    strip->onAdFailedToLoad.subscribe([&](const AdError& e) {
        EXPECT_EQ(e.code, ErrorCode::NoFill);
        ++failed;
    });
    strip->load(AdRequest{});
    rect->load(AdRequest{});
    game.advance(0.6f);
    EXPECT_EQ(failed, 1);
    auto shown = visibleBanners();
    ASSERT_EQ(shown.size(), 1u) << "the rectangle has its own fill";
    EXPECT_EQ(shown[0].kind, OverlayKind::MediumRectangle);
}
