// The minimap: the pitch with the attacked goal (+z) on the right and the
// player's right-hand side (+x) down, points kept on the map, and dots that
// follow their cars, the ball and the player's car the level set-up picks.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/match/game_play_manager.hpp"
#include "game/match/match_minimap.hpp"
#include "support/test_game.hpp"
#include "engine/render/renderer.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(MatchMinimap, MapsThePitchWithTheAttackedGoalOnTheRight) {
    match::MatchMinimap map;  // 60 m along z by 40 m along x, centred at the origin
    const Vec2 size(180, 120);
    struct Case {
        const char* name;
        Vec3 world;
        Vec2 expected;
    };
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
    map.pitchCentre = {0, 0, 10};  // an off-centre pitch shifts with it
    EXPECT_NEAR(map.mapPoint({0, 0, 10}, size).x, 90, 1e-3f);
}

TEST(MatchMinimap, DotsFollowTheirTargetsAndThePlayersCar) {
    test::Game game;
    engine::Renderer::testing::setFramesDrawn(true);  // it only works for a drawn frame
    engine::Scene& s = game.scene();
    auto& gpm = s.create("Managers", {.active = false}).add<match::GamePlayManager>();
    engine::GameObject& canvas = engine::ui::createCanvas(s, "Canvas");
    engine::GameObject& mapObj = engine::ui::createRect(canvas, "Map", {.size = {180, 120}});
    auto& map = mapObj.add<match::MatchMinimap>();
    map.gpm = gpm;
    map.map = *mapObj.get<engine::RectTransform>();
    auto dot = [&](const char* name) -> engine::RectTransform& {
        return *engine::ui::createRect(mapObj, name, {.size = {8, 8}}).get<engine::RectTransform>();
    };
    engine::GameObject& ball = s.create("Ball", {.position = {0, 0.5f, 15}});
    engine::GameObject& enemy = s.create("Enemy", {.position = {-20, 0, -30}});
    engine::GameObject& idle = s.create("Car of another level", {.active = false});
    map.dots = {{ball, dot("Ball dot")}, {enemy, dot("Enemy dot")}, {idle, dot("Idle dot")}};
    map.playerDot = dot("Player dot");
    game.frame();
    EXPECT_EQ(map.dots[0].dot->anchoredPosition, Vec2(135, 60));
    EXPECT_EQ(map.dots[1].dot->anchoredPosition, Vec2(0, 0));
    EXPECT_FALSE(map.dots[2].dot->gameObject().activeSelf()) << "no dot for a car out of the level";
    EXPECT_FALSE(map.playerDot->gameObject().activeSelf()) << "no player yet";

    engine::GameObject& player = s.create("Player", {.position = {10, 0, -15}});
    gpm.player = player;  // as the level set-up picks the car
    ball.transform().setPosition({0, 0.5f, -30});
    game.frame();
    EXPECT_TRUE(map.playerDot->gameObject().activeSelf());
    EXPECT_EQ(map.playerDot->anchoredPosition, Vec2(45, 90));
    EXPECT_EQ(map.dots[0].dot->anchoredPosition, Vec2(0, 60)) << "the ball dot moves with the ball";
}

}  // namespace
