#include <gtest/gtest.h>

#include "game/menus/vehicle_selection.hpp"
#include "selection_fixture.hpp"

namespace selection_test {
namespace {

// The side scene starts from activeCharacter; next wraps 2 -> 1, previous
// stops at 1, and a number of the shop's other cars shows nothing new
// until a press brings it to 1 or 2. Its back buttons store the car.
TEST_F(SelectionTest, SideSceneWrapsForwardOnlyAndStoresTheCarOnTheWayBack) {
    struct Case {
        int start;
        std::vector<const char*> presses;
        int car;
        const char* name;
    };
    const Case cases[] = {
        {1, {}, 1, "Luxury Saloon"},
        {2, {}, 2, "HunchBack Coupe"},
        {1, {"Prev"}, 1, "Luxury Saloon"},
        {1, {"Next"}, 2, "HunchBack Coupe"},
        {2, {"Next"}, 1, "Luxury Saloon"},
        {2, {"Prev", "Prev"}, 1, "Luxury Saloon"},
        {3, {}, 3, "Luxury Saloon"},  // as the scene was built
        {3, {"Next"}, 1, "Luxury Saloon"},
        {3, {"Prev"}, 2, "HunchBack Coupe"},
        {5, {"Prev"}, 4, "Luxury Saloon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start) + " with " + std::to_string(c.presses.size()) + " presses");
        GC::activeCharacter = c.start;
        open("VehicleSelection");
        for (const char* p : c.presses) tap(p);
        auto& side = *engine::findObjectOfType<VehicleSelection>();
        EXPECT_EQ(side.currentCar, c.car);
        EXPECT_EQ(text("CarName"), c.name);
        EXPECT_EQ(object("LargeCar").activeSelf(), std::string(c.name) == "Luxury Saloon");
        EXPECT_NE(object("LargeCar").activeSelf(), object("SmallCar").activeSelf());
        EXPECT_EQ(GC::activeCharacter, c.start) << "only leaving stores it";
        tap("Choose");
        EXPECT_EQ(sceneName(), "LevelSelection");
        EXPECT_EQ(GC::activeCharacter, c.car);
    }
    GC::activeCharacter = 2;
    open("VehicleSelection");
    tap("Next");
    tap("Back");
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_EQ(GC::activeCharacter, 1);
    open("VehicleSelection");
    tap("Home");
    EXPECT_EQ(loaded.back(), "MainMenu");
}

}  // namespace
}  // namespace selection_test
