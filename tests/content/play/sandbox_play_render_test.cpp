// The sandbox play scene drawn offscreen (SDL_VIDEODRIVER=offscreen under
// CTest): the chase camera shows the player's blue car on the green pitch
// with the stands behind, and the HUD reads over it. The PNG goes to the test
// artifacts folder for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/play/sandbox_play.hpp"
#include "engine/core/services.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/renderer.hpp"
#include "packages/vehicle/vehicle_settings.hpp"
#include "support/test_game.hpp"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb at(const engine::ImageData& img, int x, int y) {
    const std::uint8_t* p = img.rgba.data() + (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

bool greenish(Rgb c) { return c.g > c.r + 12 && c.g > c.b + 12; }
bool blueish(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 10; }
bool orangeish(Rgb c) { return c.r > c.b + 80 && c.r > c.g + 20; }

// Share of a rectangle's pixels (every 4th) that pass the test.
template <class F>
float share(const engine::ImageData& img, int x0, int y0, int x1, int y1, F test) {
    int hit = 0, all = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4) {
            hit += test(at(img, x, y));
            ++all;
        }
    return all ? float(hit) / float(all) : 0;
}

TEST(SandboxPlayPicture, ChaseViewOfThePlayersCarWithTheHud) {
    vehicle::VehicleSettings::reset();
    test::Game game;
    engine::WindowOptions w;
    w.width = 1280;
    w.height = 720;
    w.hidden = true;
    w.vsync = false;
    engine::QualitySettings::setQualityLevel(2);  // shadows on, no multisampling: cheap on software GL
    auto& renderer = game.app().subsystem<engine::Renderer>();
    if (!renderer.openWindow(w)) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no GL context (SDL_VIDEODRIVER=" << (driver ? driver : "unset") << ")";
    }
    content::play::PlayOptions o;
    o.format = "2v2";
    content::play::buildSandboxPlay(game.scene(), o);
    game.advance(0.1f, 1.0f / 30);
    const engine::ImageData img = renderer.capture();
    ASSERT_EQ(img.width, 1280);
    engine::ImageFile::savePng(img, test::artifactPath("sandbox_play.png"));

    // The pitch fills the lower middle, the player's blue car sits in the
    // middle of it, the stands and sky fill the top.
    EXPECT_GT(share(img, 340, 420, 940, 560, greenish), 0.5f);
    EXPECT_GT(share(img, 560, 330, 720, 470, blueish), 0.2f) << "the player's car ahead of the camera";
    EXPECT_LT(share(img, 340, 120, 940, 200, greenish), 0.2f);
    // The score board: blue on the left, orange on the right of the clock.
    EXPECT_GT(share(img, 470, 24, 550, 70, blueish), 0.8f);
    EXPECT_GT(share(img, 730, 24, 810, 70, orangeish), 0.8f);
    // The speed digits: white text over the grass at the bottom centre.
    EXPECT_GT(share(img, 560, 580, 700, 650, [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 0.08f);
    // The touch-screen arrows at the bottom left: white icons on their faces.
    const auto whiteIcon = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(share(img, 60, 590, 140, 650, whiteIcon), 0.15f);

    // The steering wheel takes the arrows' place: a dark wheel rim there now.
    vehicle::VehicleSettings::setMobileController(vehicle::MobileController::SteeringWheel);
    game.frame(1.0f / 30);
    const engine::ImageData wheel = renderer.capture();
    engine::ImageFile::savePng(wheel, test::artifactPath("sandbox_play_wheel.png"));
    const auto dark = [](Rgb c) { return c.r < 70 && c.g < 70 && c.b < 80; };
    EXPECT_GT(share(wheel, 40, 470, 260, 700, dark), 0.2f);
    EXPECT_LT(share(img, 40, 470, 260, 700, dark), 0.05f);
    vehicle::VehicleSettings::reset();
}

}  // namespace
