#include <gtest/gtest.h>

#include "content/menus/shop_car_info.hpp"
#include "engine/core/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/cameras/orbit_cam.hpp"
#include "game/menus/character_selection.hpp"
#include "selection_fixture.hpp"

namespace selection_test {
namespace {

class ShopTest : public SelectionTest {
protected:
    CharacterSelection& shop() { return *engine::findObjectOfType<CharacterSelection>(); }
    // Shows vehicle n by tapping Next from vehicle 1.
    void browseTo(int n) {
        while (shop().currentCharacter != n) tap("Next");
    }
    // Which display object is active, 1..5 (0: none, -1: several).
    int carOnShow() {
        int on = 0;
        for (int n = 1; n <= 5; ++n)
            if (object("Car " + std::to_string(n)).activeSelf()) on = on ? -1 : n;
        return on;
    }
};

// What each vehicle shows on a fresh install with the starting 500 coins,
// and car 3 given by the daily reward.
TEST_F(ShopTest, EachVehicleShowsItsPriceOrUnlockedAndNextAndPreviousWrap) {
    store(GC::currency, 500);
    store(GC::car3, 1);
    GC::activeCharacter = 4;
    open("CharacterSelection");
    struct Row {
        const char* price;
        bool locked;
    };
    const Row rows[] = {{"Unlocked", false}, {"4,000", true}, {"Unlocked", false}, {"25,000", true}, {"50,000", true}};
    auto check = [&](int n) {
        SCOPED_TRACE("vehicle " + std::to_string(n));
        const Row& r = rows[n - 1];
        EXPECT_EQ(shop().currentCharacter, n);
        EXPECT_EQ(GC::activeCharacter, n) << "browsing stores the car on show";
        EXPECT_EQ(carOnShow(), n);
        EXPECT_EQ(text("Price"), r.price);
        EXPECT_EQ(shown("LockBadge"), r.locked);
        EXPECT_EQ(shown("Buy"), r.locked);
        EXPECT_EQ(shown("Select"), !r.locked);
        EXPECT_EQ(engine::findObjectOfType<content::menus::ShopCarInfo>()->shown(), n);
    };
    check(1);  // every arrival starts at vehicle 1
    EXPECT_EQ(text("Amount"), "500");
    for (int n : {2, 3, 4, 5, 1}) {
        tap("Next");
        check(n);
    }
    for (int n : {5, 4}) {
        tap("Prev");
        check(n);
    }
    EXPECT_EQ(game.loggedCount("next 2"), 1u);
}

TEST_F(ShopTest, BuyingPaysThePriceOnlyWithEnoughCoins) {
    struct Case {
        int coins, vehicle;
        bool bought;
        int balanceAfter;
        const char* amountShown;
    };
    // In this order: nothing is owned until bought.
    const Case cases[] = {{3999, 2, false, 3999, "3,999"},
                          {-250, 2, false, -250, "-250"},
                          {4000, 2, true, 0, "0"},
                          {60000, 5, true, 10000, "10,000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, vehicle " + std::to_string(c.vehicle));
        store(GC::currency, c.coins);
        open("CharacterSelection");
        browseTo(c.vehicle);
        tap("Buy");
        const std::string& key = *CharacterSelection::vehicle(c.vehicle)->key;
        EXPECT_EQ(stored(key), c.bought ? 1 : -1);
        EXPECT_EQ(stored(GC::currency), c.balanceAfter);
        EXPECT_EQ(text("Amount"), c.amountShown);
        EXPECT_FALSE(shown("Podium")) << "the cars hide behind either notice";
        if (c.bought) {
            EXPECT_TRUE(shown("CompletionPanel"));
            EXPECT_EQ(message("CompletionPanel"), "You have successfully unlocked this Car !!");
            EXPECT_FALSE(shown("Price"));
            EXPECT_FALSE(shown("LockBadge"));
            EXPECT_TRUE(object("Select").activeSelf());
            EXPECT_FALSE(object("Buy").activeSelf());
        } else {
            EXPECT_TRUE(shown("NotEnoughPanel"));
            EXPECT_FALSE(object("CompletionPanel").activeSelf());
            EXPECT_EQ(message("NotEnoughPanel"), "没有足够钱解锁 !!   ");
            EXPECT_TRUE(object("Buy").activeSelf());
        }
        close(c.bought ? "CompletionPanel" : "NotEnoughPanel");
        EXPECT_FALSE(object("CompletionPanel").activeSelf());
        EXPECT_FALSE(object("NotEnoughPanel").activeSelf());
        EXPECT_TRUE(shown("Podium"));
    }
    // Bought cars stay bought: the next visit shows them as owned.
    open("CharacterSelection");
    for (int n : {2, 5}) {
        browseTo(n);
        EXPECT_EQ(text("Price"), "Unlocked");
        EXPECT_TRUE(shown("Select"));
    }
}

// Only the buy button's visibility keeps an owned car from being bought,
// so the purchase itself refuses to charge twice.
TEST_F(ShopTest, AnOwnedVehicleIsNeverPaidForAgain) {
    store(GC::currency, 9000);
    open("CharacterSelection");
    browseTo(2);
    tap("Buy");
    ASSERT_EQ(stored(GC::currency), 5000);
    close("CompletionPanel");
    shop().buyVehicle();
    game.frame();
    EXPECT_EQ(stored(GC::currency), 5000);
    EXPECT_FALSE(object("CompletionPanel").activeSelf());
    EXPECT_FALSE(object("Buy").activeSelf());

    store(GC::car4, 1);  // a car given by a reward
    browseTo(4);
    shop().buyVehicle();
    EXPECT_EQ(stored(GC::currency), 5000);
    // Vehicle 1 and numbers outside the table buy nothing.
    for (int n : {1, 0, 6}) {
        GC::activeCharacter = n;
        shop().buyVehicle();
    }
    EXPECT_EQ(stored(GC::currency), 5000);
}

TEST_F(ShopTest, LeavingForTheLevelsKeepsTheBrowsedCarAndComingBackStartsAtOne) {
    store(GC::currency, 500);
    open("CharacterSelection");
    browseTo(4);  // locked
    tap("Back");
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_EQ(GC::activeCharacter, 4);
    open("CharacterSelection");
    EXPECT_EQ(GC::activeCharacter, 1);
    EXPECT_EQ(carOnShow(), 1);

    tap("Select");
    EXPECT_EQ(loaded.back(), "WeatherSelection");

    // The back key: a notice first, then the way back to the levels.
    open("CharacterSelection");
    browseTo(3);
    tap("Buy");
    key(engine::KeyCode::Escape);
    EXPECT_FALSE(shown("NotEnoughPanel"));
    EXPECT_TRUE(shown("Podium"));
    key(engine::KeyCode::Escape);
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_EQ(GC::activeCharacter, 3);
}

// A drag across the stage turns the camera round the car, never under the
// floor, and it keeps looking at the podium.
TEST_F(ShopTest, DraggingTheStageTurnsTheViewRoundTheCar) {
    using T = engine::Input::testing;
    open("CharacterSelection");
    OrbitCam& orbit = *engine::findObjectOfType<OrbitCam>();
    const float yaw = orbit.rotationYAxis;
    T::setMouse({300, 420});
    T::mouseDown(0);
    game.frame();
    for (int i = 1; i <= 12; ++i) {
        T::setMouse({300.0f + 30 * float(i), 420.0f + 40 * float(i)});
        game.frame();
    }
    T::mouseUp(0);
    game.advance(2);
    EXPECT_GT(orbit.rotationYAxis - yaw, 30);
    EXPECT_LT(orbit.rotationYAxis - yaw, 270) << "half a turn or so, not a spin";
    EXPECT_GE(orbit.rotationXAxis, 4);
    const engine::Transform& cam = orbit.transform();
    const engine::Vec3 toTarget = orbit.target->position() - cam.position();
    EXPECT_NEAR(glm::length(toTarget), orbit.distance, 1e-3);
    EXPECT_GT(cam.position().y, 1) << "above the floor";
    EXPECT_EQ(carOnShow(), 1) << "a drag is not a tap";
}

// Whatever the window's shape, the stage is drawn up to the panel's left edge.
TEST_F(ShopTest, TheStageEndsUnderThePanelInAnyWindow) {
    open("CharacterSelection");
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1600, 720}, std::pair{1024, 768}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::setSize(w, h);
        game.frame();
        const engine::UiRect panel = object("CarPanel").get<engine::RectTransform>()->screenBounds();
        const engine::Camera& stage = *object("Main Camera").get<engine::Camera>();
        EXPECT_NEAR(stage.viewport.width * float(w), panel.x + 6, 1.0f);
        EXPECT_GT(panel.x, 0.45f * float(w)) << "the stage keeps most of the window";
    }
    engine::Screen::setSize(1280, 720);
}

// The way straight into the match: cars hidden, rectangle up 3 s with the
// interstitial at 1.5 s, then the match.
TEST_F(ShopTest, ToGamePlayIsAnAdvertCoveredChange) {
    open("CharacterSelection");
    startAdverts();
    const float t0 = engine::Time::time();
    shop().toGamePlay();
    EXPECT_FALSE(shown("Podium"));
    EXPECT_TRUE(shown("Loading"));
    EXPECT_TRUE(rectangleUp());
    game.advance(1.4f);
    EXPECT_FALSE(interstitialUp());
    game.advance(0.2f);
    EXPECT_TRUE(interstitialUp());
    ASSERT_TRUE(game.advanceUntil([&] { return sceneName() == "GamePlay"; }, 1.6f));
    EXPECT_NEAR(engine::Time::time() - t0, 3.0f, 0.05f);
}

}  // namespace
}  // namespace selection_test
