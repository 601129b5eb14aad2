// Renders the art offscreen and checks what a player would see: the stadium
// from the broadcast camera with the five cars and the ball on the pitch, the
// cars up close and side on, a goal mouth at night. PNGs go to the test
// artifacts folder for looking at.
#include <array>

#include "art_fixture.hpp"
#include "content/art/ball_model.hpp"
#include "content/art/car_models.hpp"
#include "content/art/stadium.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

using namespace art_test;
using engine::Vec3;

// The five cars round the centre circle and the ball on the spot.
void lineUp(engine::Scene& scene) {
    const std::array<Vec3, 5> spots = {Vec3(-6, 0, -4), Vec3(5, 0, -7), Vec3(-2, 0, 6), Vec3(8, 0, 3), Vec3(2, 0, -13)};
    const std::array<float, 5> yaws = {40, -30, 160, -110, 10};
    for (int v = 1; v <= art::kVehicleCount; ++v)
        art::buildCarObjects(scene, art::carModel(v),
                             {.parent = nullptr,
                              .position = spots[std::size_t(v - 1)] + Vec3(0, art::kChassisHeight, 0),
                              .rotation = {0, yaws[std::size_t(v - 1)], 0}});
    art::addBallRenderer(scene.create("Ball", {.parent = nullptr, .position = {0, art::arena::kBallRadius, 0}}));
}

TEST_F(GlArtTest, StadiumFromTheBroadcastCamera) {
    art::buildStadium(scene());
    lineUp(scene());
    addCamera({-19, 11, -4}, {2, 1, 2}, 60);
    const engine::ImageData img = render("stadium.png");
    ASSERT_EQ(img.width, kWidth);

    // The pitch fills the lower half: most of it is grass green.
    int green = 0, total = 0;
    for (int y = kHeight / 2; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            green += grassy(pixel(img, x, y));
            ++total;
        }
    EXPECT_GT(green, total * 6 / 10) << green << " of " << total << " samples green";
    // The top rows show the stands and sky, not grass.
    int greenTop = 0;
    for (int x = 0; x < kWidth; x += 4) greenTop += grassy(pixel(img, x, 4));
    EXPECT_LT(greenTop, kWidth / 4 / 4);
    // The whole stadium with its cars stays a modest number of draws.
    EXPECT_LE(renderer().stats().drawCalls, 70);
    EXPECT_GT(renderer().stats().drawCalls, 20);
}

TEST_F(GlArtTest, CarsShowTheirOwnPaintAndShape) {
    art::StadiumOptions o;
    o.crowdDensity = 0.5f;
    const art::StadiumObjects stadium = art::buildStadium(scene(), o);
    for (int v = 1; v <= art::kVehicleCount; ++v)
        art::buildCarObjects(scene(), art::carModel(v),
                             {.parent = nullptr, .position = {float(v - 3) * 5.0f, art::kChassisHeight, 0}, .rotation = {0, -35, 0}});
    auto& cam = addCamera({0, 3.5f, 12}, {0, 0.4f, 0}, 58);
    render("cars.png");
    cam.transform().setPosition({2, 4.5f, -12});
    cam.transform().lookAt(Vec3(0, 0.4f, 0));
    render("cars_back.png");

    // Side on against a plain background, one car to each fifth of the picture.
    for (engine::Transform* t : stadium.root->transform().children())
        if (&t->gameObject() != stadium.sun) t->gameObject().setActive(false);
    int v = 1;
    for (engine::GameObject* g : scene().rootObjects())
        if (g->name().ends_with(" model")) {
            g->transform().setPosition({float(v - 3) * 5.2f, art::kChassisHeight, 0});
            g->transform().setEulerAngles({0, 90, 0});
            ++v;
        }
    cam.clearFlags = engine::CameraClear::SolidColor;
    cam.backgroundColor = engine::Color::gray(0.5f);
    cam.fieldOfView = 30;
    cam.transform().setPosition({0, 1.6f, -28});
    cam.transform().lookAt(Vec3(0, 0.3f, 0));
    const engine::ImageData img = render("cars_side.png");
    const int column = kWidth / 5;
    std::array<std::pair<int, int>, 5> boxes{};  // silhouette width and height, pixels
    for (int car = 0; car < 5; ++car) {
        const art::CarModel m = art::carModel(car + 1);
        const Rgb paint{int(m.paint.r * 255), int(m.paint.g * 255), int(m.paint.b * 255)};
        int covered = 0, painted = 0, top = kHeight, bottom = 0, left = kWidth, right = 0;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = car * column; x < (car + 1) * column; x += 2) {
                const Rgb c = pixel(img, x, y);
                if (std::abs(c.r - 128) + std::abs(c.g - 128) + std::abs(c.b - 128) < 6) continue;  // background
                ++covered;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
                painted += saturationOf(c) > 0.35f && hueDistance(hueOf(c), hueOf(paint)) < 15;
            }
        EXPECT_GT(covered, 1500) << m.name << " is in its place";
        EXPECT_GT(painted, covered / 5) << m.name << " shows its paint";
        boxes[std::size_t(car)] = {right - left, bottom - top};
    }
    // No two silhouettes alike: each pair differs by 4 px (about 10 cm here) in length or height.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(std::abs(boxes[i].first - boxes[j].first) >= 4 || std::abs(boxes[i].second - boxes[j].second) >= 4)
                << "cars " << i + 1 << " and " << j + 1;
}

TEST_F(GlArtTest, GoalMouthAtNight) {
    art::StadiumOptions o;
    o.time = art::TimeOfDay::Night;
    art::buildStadium(scene(), o);
    lineUp(scene());
    const engine::Camera& cam = addCamera({4, 3.5f, -14}, {0, 4, -30}, 60);
    const engine::ImageData img = render("goal_night.png");
    // A dark sky over the stand, a floodlit pitch below, the white crossbar
    // standing out against the crowd behind it.
    long sky = 0;
    for (int x = 0; x < kWidth; x += 8) {
        const Rgb c = pixel(img, x, 2);
        sky += c.r + c.g + c.b;
    }
    EXPECT_LT(sky / (kWidth / 8), 3 * 70);
    int lit = 0, samples = 0;
    for (int y = kHeight * 3 / 4; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8) {
            const Rgb c = pixel(img, x, y);
            lit += grassy(c) && c.g > 100;
            ++samples;
        }
    EXPECT_GT(lit, samples * 8 / 10);
    // Where the crossbar meets the left post, against the crowd.
    const Vec3 corner = cam.worldToScreenPoint({-art::arena::kGoalWidth / 2 - 0.12f, art::arena::kGoalHeight + 0.12f, -art::arena::kHalfLength});
    const Rgb bar = pixel(img, int(corner.x), int(corner.y));
    EXPECT_GT(std::min({bar.r, bar.g, bar.b}), 170) << bar.r << "," << bar.g << "," << bar.b;
}

}  // namespace
