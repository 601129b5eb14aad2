// The side markers: each follows its car on screen, above it, and hides
// while the car is out of the level, behind the camera or off screen.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/match/side_markers.hpp"
#include "support/test_game.hpp"
#include "engine/render/renderer.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(SideMarkers, FollowTheirCarsAndHideWhenTheCarCannotBeSeen) {
    test::Game game;
    engine::Renderer::testing::setFramesDrawn(true);  // it only works for a drawn frame
    engine::Scene& s = game.scene();
    auto& cam = s.create("Camera").add<engine::Camera>();  // at the origin, looking along +z
    engine::GameObject& car = s.create("Car");
    engine::GameObject& canvas = engine::ui::createCanvas(s, "Canvas");
    engine::GameObject& layer = engine::ui::createStretched(canvas, "Markers");
    auto& markers = layer.add<match::SideMarkers>();
    markers.camera = cam;
    engine::GameObject& marker = engine::ui::createRect(layer, "Marker", {.size = {40, 40}});
    markers.markers.push_back({car, *marker.get<engine::RectTransform>()});

    struct Case {
        const char* name;
        Vec3 car;
        bool active;
        bool shown;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 15}, true, true},
        {"ahead to the left", {-6, -1, 12}, true, true},
        {"behind the camera", {0, 0, -15}, true, false},
        {"off to the side", {80, 0, 10}, true, false},
        {"out of the level", {0, 0, 15}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car.transform().setPosition(c.car);
        car.setActive(c.active);
        game.frame();
        ASSERT_EQ(marker.activeSelf(), c.shown);
        if (!c.shown) continue;
        const Vec3 over = cam.worldToScreenPoint(c.car + Vec3(0, markers.height, 0));
        Vec2 at;
        ASSERT_TRUE(marker.get<engine::RectTransform>()->screenCenter(at));
        EXPECT_NEAR(at.x, over.x, 1);
        EXPECT_NEAR(at.y, over.y, 1);
        EXPECT_LT(at.y, cam.worldToScreenPoint(c.car).y) << "above the car";
    }
}

}  // namespace
