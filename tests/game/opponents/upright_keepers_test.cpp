// The two upright keepers: whatever turns the vehicle in a frame, it is
// drawn level (StraightTraffic keeps the yaw) or at yaw 90 (StraightTram).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/core/script.hpp"
#include "game/opponents/straight_traffic.hpp"
#include "game/opponents/straight_tram.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;

// Tumbles its object a little more every frame, as a bumpy ride would.
class Tumble : public engine::Script {
protected:
    void update() override { transform().rotate({7, 11, 5}); }
};

// An angle in (-180, 180].
float wrapped(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d > 180 ? d - 360 : d <= -180 ? d + 360 : d;
}

TEST(UprightKeepers, ClearPitchAndRollEveryFrameAndTheTramKeepsYaw90) {
    test::Game game;
    auto& car = game.scene().create("Car", {.rotation = {20, 30, 40}});
    car.add<Tumble>();
    car.add<opponents::StraightTraffic>();
    auto& tram = game.scene().create("Tram", {.rotation = {0, 10, 0}});
    tram.add<Tumble>();
    tram.add<opponents::StraightTram>();
    float lastYaw = -1;
    for (int i = 0; i < 20; ++i) {
        game.frame();
        const Vec3 c = car.transform().localEulerAngles();
        EXPECT_NEAR(wrapped(c.x), 0, 1e-2f) << "frame " << i;
        EXPECT_NEAR(wrapped(c.z), 0, 1e-2f) << "frame " << i;
        EXPECT_NE(c.y, lastYaw) << "the car's own yaw is kept, and moves with what turns it";
        lastYaw = c.y;
        const Vec3 t = tram.transform().localEulerAngles();
        EXPECT_NEAR(wrapped(t.x), 0, 1e-2f);
        EXPECT_NEAR(t.y, 90, 1e-2f);
        EXPECT_NEAR(wrapped(t.z), 0, 1e-2f);
    }
}

}  // namespace
