// Each arena drawn offscreen (SDL_VIDEODRIVER=offscreen under CTest) round
// the player's five cars and the ball, from behind the player's goal as the
// chase camera sees a kick-off, and from the broadcast camera's place. The
// PNGs go to the test artifacts folder for looking at; the checks catch an
// arena that is not drawn, hides the pitch, or looks like another one.
#include <array>
#include <string>

#include "../art/art_fixture.hpp"
#include "content/arenas/arenas.hpp"
#include "content/art/ball_model.hpp"
#include "content/cars/player_cars.hpp"

namespace {

using namespace art_test;
using engine::Vec3;

struct Mean {
    float r = 0, g = 0, b = 0;
    float distance(const Mean& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

Mean meanOf(const engine::ImageData& img, int y0, int y1) {
    Mean m;
    int n = 0;
    for (int y = y0; y < y1; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            const Rgb c = pixel(img, x, y);
            m.r += float(c.r);
            m.g += float(c.g);
            m.b += float(c.b);
            ++n;
        }
    return {m.r / float(n), m.g / float(n), m.b / float(n)};
}

class ArenaPreview : public GlArtTest {
protected:
    // The five cars at a kick-off and the ball on the spot.
    void lineUp() {
        const std::array<Vec3, 5> spots = {Vec3(0, 0, -12), Vec3(-8, 0, -6), Vec3(8, 0, -6), Vec3(-4, 0, 8), Vec3(5, 0, 11)};
        const std::array<float, 5> yaws = {0, 35, -35, 170, 200};
        for (int v = 1; v <= content::cars::kPlayerCarCount; ++v)
            art::buildCarObjects(scene(), content::cars::playerCarModel(v),
                                 {.parent = nullptr,
                                  .position = spots[std::size_t(v - 1)] + Vec3(0, art::kChassisHeight, 0),
                                  .rotation = {0, yaws[std::size_t(v - 1)], 0}});
        art::addBallRenderer(scene().create("Ball", {.parent = nullptr, .position = {0, art::arena::kBallRadius, 0}}));
    }
};

// Shown one after another in one scene, as a match shows its chosen one.
TEST_F(ArenaPreview, EachArenaShowsItsPitchAndLooksUnlikeTheOthers) {
    std::array<engine::GameObject*, 3> roots{};
    for (int arena = 1; arena <= 3; ++arena) roots[std::size_t(arena - 1)] = &content::arenas::buildEnv(scene(), nullptr, arena);
    lineUp();
    auto& cam = addCamera({0, 4, -22}, {0, 1.5f, 6}, 62);
    std::array<Mean, 3> upper{}, lower{};
    for (int arena = 1; arena <= 3; ++arena) {
        for (engine::GameObject* root : roots) root->setActive(root == roots[std::size_t(arena - 1)]);
        const std::string name = "arena_" + std::to_string(arena);
        cam.transform().setPosition({0, 4, -22});
        cam.transform().lookAt(Vec3(0, 1.5f, 6));
        const engine::ImageData chase = render(name + "_chase.png");
        cam.transform().setPosition({-19, 11, -4});
        cam.transform().lookAt(Vec3(2, 1, 2));
        render(name + "_broadcast.png");

        // Grass fills the lower half of the kick-off view.
        int green = 0, total = 0;
        for (int y = kHeight / 2; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) {
                green += grassy(pixel(chase, x, y));
                ++total;
            }
        EXPECT_GT(green, total / 2) << name << ": " << green << " of " << total << " samples green";
        upper[std::size_t(arena - 1)] = meanOf(chase, 0, kHeight / 3);
        lower[std::size_t(arena - 1)] = meanOf(chase, kHeight / 2, kHeight);
    }
    // At a glance: the sky and stands above, and the pitch's light below, differ.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            EXPECT_GT(upper[std::size_t(a)].distance(upper[std::size_t(b)]), 40) << "arenas " << a + 1 << " and " << b + 1;
            EXPECT_GT(lower[std::size_t(a)].distance(lower[std::size_t(b)]), 25) << "arenas " << a + 1 << " and " << b + 1;
        }
}

}  // namespace
