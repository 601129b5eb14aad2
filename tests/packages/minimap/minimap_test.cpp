// The minimap: the area with its +z on the right and +x down, points kept on
// the map, and a dot per live marker that follows its object, takes the
// marker's look, and goes away while the marker is hidden or switched off.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "packages/minimap/minimap.hpp"
#include "packages/minimap/minimap_marker.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using minimap::Minimap;
using minimap::MinimapMarker;

TEST(Minimap, MapsTheAreaWithItsFarEndOnTheRight) {
    Minimap map;  // 60 m along z by 40 m along x, centred at the origin
    const Vec2 size(180, 120);
    struct Case {
        const char* name;
        Vec3 world;
        Vec2 expected;
    };
    // World z gives the map's x and world x gives its y; height plays no part. For {10, 0, 15}: x
    // = (15 + 30) / 60 * 180 = 135 and y = (10 + 20) / 40 * 120 = 90. Each axis is clamped by
    // itself, so {-25, 0, -10} is held at y = 0 while its x stays at 20 / 60 * 180 = 60.
    const Case cases[] = {
        {"centre spot", {0, 0, 0}, {90, 60}},
        {"the goal attacked", {0, 0, 30}, {180, 60}},
        {"the player's own goal", {0, 0, -30}, {0, 60}},
        {"right touch line", {20, 0, 0}, {90, 120}},
        {"left corner of the attacked end", {-20, 5, 30}, {180, 0}},
        {"a quarter in", {10, 0, 15}, {135, 90}},
        {"inside the net, kept on the line", {0, 0, 33}, {180, 60}},
        {"beyond the left touch line", {-25, 0, -10}, {60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 p = map.mapPoint(c.world, size);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    }
    // With the centre still at the origin, z = 10 would land at 40 / 60 * 180 = 120 instead of the
    // middle.
    map.areaCentre = {0, 0, 10};  // an off-centre area shifts with it
    EXPECT_NEAR(map.mapPoint({0, 0, 10}, size).x, 90, 1e-3f);
}

class MarkedScene : public ::testing::Test {
protected:
    MarkedScene() {
        engine::Renderer::testing::setFramesDrawn(true);  // it only works for a drawn frame
        engine::GameObject& canvas = engine::ui::createCanvas(s, "Canvas");
        engine::GameObject& mapObj = engine::ui::createRect(canvas, "Map", {.size = {180, 120}});
        map = &mapObj.add<Minimap>();
        // The dots become children of this rect and its 180 by 120 size sets the scale, so the
        // positions expected below follow the same sums as in the mapPoint table.
        map->map = *mapObj.get<engine::RectTransform>();
    }
    MinimapMarker& mark(const char* name, Vec3 at, bool active = true) {
        auto& m = s.create(name, {.position = at, .active = active}).add<MinimapMarker>();
        return m;
    }
    // False both for a marker that never got a dot and for one whose dot exists but is switched
    // off; tests that care about the difference ask dotOf directly.
    bool shown(const MinimapMarker& m) const {
        const engine::RectTransform* d = map->dotOf(m);
        return d && d->gameObject().activeSelf();
    }

    test::Game game;
    // Initialised from game, so it must stay declared after it: members are built in declaration
    // order.
    engine::Scene& s = game.scene();
    Minimap* map = nullptr;
};

TEST_F(MarkedScene, DotsFollowTheirObjectsWithTheirLook) {
    auto& ball = mark("Ball", {0, 0.5f, 15});
    ball.size = 9;
    auto& enemy = mark("Enemy", {-20, 0, -30});
    enemy.color = engine::Color(1, 0, 0);
    auto& idle = mark("Car of another level", {}, false);
    auto& player = mark("Player", {10, 0, -15});
    player.ringWidth = 3;
    player.order = 1;
    // Dots are brought up to date by a frame, so the looks set above, after the markers were
    // added, are in place before the first dot is checked.
    game.frame();
    ASSERT_TRUE(shown(ball) && shown(enemy) && shown(player));
    EXPECT_EQ(map->dotOf(ball)->anchoredPosition, Vec2(135, 60));
    EXPECT_EQ(map->dotOf(ball)->sizeDelta, Vec2(9, 9));
    EXPECT_EQ(map->dotOf(enemy)->anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(map->dotOf(enemy)->gameObject().get<engine::Image>()->color, engine::Color(1, 0, 0));
    EXPECT_EQ(map->dotOf(idle), nullptr) << "no dot for an object out of play";
    EXPECT_EQ(map->dotOf(player)->anchoredPosition, Vec2(45, 90));
    // The ring adds its width on both sides: 16 = 10 + 2 * 3, where 10 is the size of a marker
    // left at its default.
    EXPECT_EQ(map->dotOf(player)->sizeDelta, Vec2(16, 16)) << "the ring round the dot";
    const auto& dots = map->map->transform().children();
    EXPECT_EQ(dots.back(), &map->dotOf(player)->transform()) << "a higher order is drawn last, over the rest";

    ball.transform().setPosition({0, 0.5f, -30});
    idle.gameObject().setActive(true);
    // The ball's own size of 9 grows to 9 + 2 * 2 = 13, which shows that an existing dot is
    // resized and not only set up once.
    ball.ringWidth = 2;
    game.frame();
    EXPECT_EQ(map->dotOf(ball)->anchoredPosition, Vec2(0, 60)) << "the ball dot moves with the ball";
    EXPECT_EQ(map->dotOf(ball)->sizeDelta, Vec2(13, 13)) << "a ring given later";
    EXPECT_TRUE(shown(idle));
}

TEST_F(MarkedScene, HiddenDisabledAndGoneMarkers) {
    auto& soldier = mark("Soldier", {5, 0, 5});
    auto& car = mark("Car", {0, 0, 0});
    auto& outside = mark("Boat", {0, 0, 80});
    outside.keepOnMap = false;
    game.frame();
    EXPECT_TRUE(shown(soldier));
    EXPECT_FALSE(shown(outside)) << "off the area and not kept on it";

    soldier.hide();
    EXPECT_TRUE(soldier.isHidden());
    car.setEnabled(false);
    // z = 20 lies within the 30 m half-length, so the boat gets a visible dot even though
    // keepOnMap is still false.
    outside.transform().setPosition({0, 0, 20});
    game.frame();
    EXPECT_FALSE(shown(soldier));
    EXPECT_FALSE(shown(car));
    EXPECT_TRUE(shown(outside));

    soldier.show();
    car.setEnabled(true);
    game.frame();
    EXPECT_TRUE(shown(soldier));
    EXPECT_TRUE(shown(car));

    // Taken while all three markers are shown, so the only change the later count can pick up is
    // the loss of the car's dot.
    const std::size_t before = map->map->transform().childCount();
    engine::destroy(car.gameObject());
    game.frame();
    game.frame();
    EXPECT_EQ(map->map->transform().childCount(), before - 1) << "a gone marker's dot goes";
    EXPECT_EQ(MinimapMarker::live().size(), 2u) << "the soldier and the boat";
}

}  // namespace
