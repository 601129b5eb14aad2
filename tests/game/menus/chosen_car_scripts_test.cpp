#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_builder.hpp"
#include "game/menus/load_image.hpp"
#include "game/menus/load_player.hpp"
#include "game/menus/select_vehicle.hpp"
#include "game/state/game_constants.hpp"
#include "support/test_game.hpp"

namespace {

struct ResetGameState {
    ResetGameState() { GameConstants::resetToInitialValues(); }
    ~ResetGameState() { GameConstants::resetToInitialValues(); }
};

// A scene with three inactive car objects, two car models and an image with
// three icons, each script wired as a scene editor would.
struct Garage {
    std::vector<engine::GameObject*> cars;
    engine::GameObject* large = nullptr;
    engine::GameObject* small = nullptr;
    engine::Image* image = nullptr;
    std::vector<std::shared_ptr<const engine::Sprite>> icons;
    std::shared_ptr<const engine::Sprite> before;

    void build(engine::Scene& s) {
        auto& loader = s.create("Loader").add<LoadPlayer>();
        for (int n = 1; n <= 3; ++n) {
            cars.push_back(&s.create("Car " + std::to_string(n), {.active = false}));
            loader.objectToLoad.push_back(*cars.back());
        }
        auto& select = s.create("Select").add<SelectVehicle>();
        large = &s.create("Large", {.active = false});
        small = &s.create("Small", {.active = false});
        select.largeCar = *large;
        select.smallCar = *small;
        auto& canvas = engine::ui::createCanvas(s, "Canvas");
        image = &engine::ui::createRect(canvas, "Icon").add<engine::Image>();
        engine::Sprite::Options o;
        before = engine::Sprite::create(o);
        image->sprite = before;
        auto& icon = canvas.add<LoadImage>();
        icon.playerImage = *image;
        for (int n = 1; n <= 3; ++n) icons.push_back(engine::Sprite::create(o));
        icon.playerIcon = icons;
    }
};

// The chosen car's object and icon; numbers outside the arrays (a damaged
// game state) show nothing and stop nothing.
TEST(ChosenCarScripts, ShowTheChosenCarAndIgnoreNumbersOutsideTheirArrays) {
    ResetGameState reset;
    for (int chosen : {1, 2, 3, 0, 4, -5}) {
        SCOPED_TRACE(chosen);
        GameConstants::activeCharacter = chosen;
        Garage g;
        test::Game game({.buildList = {{"Garage", [&g](engine::Scene& s) { g.build(s); }}}});
        game.loadScene("Garage");
        game.frame();
        const bool inRange = chosen >= 1 && chosen <= 3;
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(g.cars[n - 1]->activeSelf(), n == chosen);
        EXPECT_EQ(g.image->sprite, inRange ? g.icons[chosen - 1] : g.before);
        EXPECT_EQ(g.large->activeSelf(), chosen == 1);
        EXPECT_EQ(g.small->activeSelf(), chosen != 1);
    }
}

// LoadPlayer acts when its object wakes, before any start: a start that
// looks for the chosen car finds it active.
TEST(ChosenCarScripts, LoadPlayerActsBeforeSceneStartWork) {
    ResetGameState reset;
    GameConstants::activeCharacter = 2;
    Garage g;
    bool seenAtStart = false;
    struct Probe : engine::Script {
        engine::GameObject* car = nullptr;
        bool* seen = nullptr;
        void start() override { *seen = car->activeSelf(); }
    };
    test::Game game({.buildList = {{"Garage", [&](engine::Scene& s) {
                                        // Registered before the loader: its start runs first.
                                        auto& p = s.create("Probe").add<Probe>();
                                        g.build(s);
                                        p.car = g.cars[1];
                                        p.seen = &seenAtStart;
                                    }}}});
    game.loadScene("Garage");
    game.frame();
    EXPECT_TRUE(seenAtStart);
}

}  // namespace
