// The adverts as the player sees them: real GL in a hidden window
// (SDL_VIDEODRIVER=offscreen under CTest), read back and saved as artifacts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads_fixture.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdks/ads/overlay.hpp"
#include "sdks/ads/primary/banner_view.hpp"
#include "sdks/ads/primary/rewarded_ad.hpp"

using namespace sdk::ads;

namespace {

struct Rgb {
    int r, g, b;
};

// Adds up each channel over the area and divides by the pixel count, dropping fractions. The area
// must lie inside the image and hold at least one pixel, since nothing is clipped and an empty
// area would divide by zero.
Rgb average(const engine::ImageData& img, const Rect& area) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = int(area.y); y < int(area.y + area.height); ++y)
        for (int x = int(area.x); x < int(area.x + area.width); ++x) {
            // Pixels are four bytes each, row after row from the top. In a 1280 wide image, pixel
            // (40, 30) starts at (30 * 1280 + 40) * 4 = 153760. The fourth byte, alpha, is left
            // out.
            const std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
            r += p[0], g += p[1], b += p[2], ++n;
        }
    return {int(r / n), int(g / n), int(b / n)};
}
// Plain mean of the channels, from 0 for black to 255 for white.
int brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }

class OverlayRenderTest : public adstest::AdsTest {
protected:
    void SetUp() override {
        engine::WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        // GTEST_SKIP returns from SetUp and the test body is then not run, so a machine without GL
        // reports a skip and not a failure. The ?: keeps a null getenv result out of the stream.
        if (!game.app().subsystem<engine::Renderer>().openWindow(o))
            GTEST_SKIP() << "no GL context from SDL (SDL_VIDEODRIVER=" << (std::getenv("SDL_VIDEODRIVER") ?: "unset")
                         << "); overlay render tests skipped";
        // A bright game scene under the adverts.
        engine::CreateOptions cam;
        // The camera clears to white, so a pixel no advert covers reads close to 255. That gap is
        // what the brightness limits of 200 and 245 in the tests rely on.
        cam.tag = "MainCamera";
        auto& camera = game.scene().create("Camera", cam).add<engine::Camera>();
        camera.clearFlags = engine::CameraClear::SolidColor;
        camera.backgroundColor = engine::Color::white();
        engine::CreateOptions ui;
        ui.layer = engine::kUILayer;
        // The adverts get a view only when the game has UI of its own, so without this canvas
        // nothing would be drawn over the scene.
        auto& canvas = game.scene().create("Game UI", ui);
        canvas.add<engine::RectTransform>();
        canvas.add<engine::Canvas>();
        game.frame();
    }
    // Runs one more frame first, so that the capture shows the current overlay state. The PNG is
    // saved before any check, so there is a picture to look at when an expectation fails.
    engine::ImageData shot(const std::string& name) {
        game.frame();
        engine::ImageData img = game.app().subsystem<engine::Renderer>().capture();
        engine::ImageFile::savePng(img, test::artifactPath("ads_" + name + ".png"));
        return img;
    }
};

}  // namespace

TEST_F(OverlayRenderTest, BannersAndRectangleCoverTheirOwnPixelsOnly) {
    auto strip = primary::BannerView::create("unit/b", primary::AdSize::smartBanner(), primary::AdPosition::Top);
    auto rect = primary::BannerView::create("unit/m", primary::AdSize::mediumRectangle(),
                                            primary::AdPosition::BottomLeft);
    strip->load(primary::AdRequest{});
    rect->load(primary::AdRequest{});
    game.advance(0.6f);
    const auto img = shot("banners");
    // The sample areas below are fixed pixel positions, so they mean something only at this image
    // size.
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

    // Inside the adverts the house-advert colours, outside the white game.
    EXPECT_LT(brightness(average(img, {40, 30, 40, 10})), 200) << "the strip along the top";
    // The rectangle covers x 0 to 300 and y 470 to 720, so this patch lies just inside its top
    // left corner.
    EXPECT_LT(brightness(average(img, {20, 480, 20, 20})), 200) << "the rectangle's corner";
    EXPECT_GT(brightness(average(img, {600, 300, 80, 80})), 245) << "the game in the middle";
    // Starts 20 pixels right of the rectangle's edge at 300 and ends at y = 460, 10 pixels above
    // its top.
    EXPECT_GT(brightness(average(img, {320, 430, 40, 30})), 245) << "right of and above the rectangle";
    EXPECT_GT(brightness(average(img, {600, 60, 40, 20})), 245) << "below the strip";
}

TEST_F(OverlayRenderTest, RewardedVideoDimsTheGameAndShowsItsCard) {
    auto ad = primary::RewardedAd::create(primary::SampleUnits::rewarded);
    ad->load(primary::AdRequest{});
    game.advance(0.6f);
    ad->show();
    // Goes one second into the video, so the picture is taken while the advert is running.
    game.advance(1.0f);
    const auto img = shot("rewarded");
    // This patch is near the left edge, off the card. The white game behind would read 255 without
    // the dimming.
    EXPECT_LT(brightness(average(img, {20, 300, 60, 60})), 60) << "the game behind is dimmed";
    const Rgb card = average(img, {240, 150, 40, 40});
    EXPECT_GT(brightness(card), 20) << "the card stands out from the dim";
    EXPECT_LT(brightness(card), 200);
    const Rect button = fullScreenOverlay()->button;
    // Compares the button with a patch starting 80 pixels to its left. Unequal means show that
    // something was painted at the place the overlay state gives for the button.
    EXPECT_NE(brightness(average(img, button)), brightness(average(img, {button.x - 80, button.y, 40, 40})))
        << "the close button is drawn";
}
