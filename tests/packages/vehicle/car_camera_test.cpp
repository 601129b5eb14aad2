// The chase camera: where it sits behind its target, how it follows a turn,
// and that walls (but not moving bodies) pull it in.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "packages/vehicle/car_camera.hpp"
#include "support/test_game.hpp"

namespace {

using engine::Vec3;
using vehicle::CarCamera;

// The car stands at the origin facing +z unless a test turns it, so "behind" is -z and the camera
// belongs at (0, height, -distance).
class ChaseCamera : public ::testing::Test {
protected:
    ChaseCamera() {
        target = &game.scene().create("Car");
        // Far from its place behind the car, so a camera that eased in from here would miss the
        // tight check after one frame.
        auto& camObj = game.scene().create("Camera", {.parent = nullptr, .position = {30, 30, 30}});
        cam = &camObj.add<CarCamera>();
        cam->target = *target;
    }
    Vec3 camPos() const { return cam->transform().position(); }
    // Angle between the camera's view and the direction to p, degrees.
    float offAxis(const Vec3& p) const {
        return engine::angleBetween(cam->transform().forward(), p - camPos());
    }

    test::Game game;
    engine::GameObject* target = nullptr;
    CarCamera* cam = nullptr;
};

TEST_F(ChaseCamera, StartsBehindAndAboveLookingAtTheCar) {
    game.frame();
    EXPECT_LT(glm::length(camPos() - Vec3(0, cam->height, -cam->distance)), 1e-3f);
    EXPECT_LT(offAxis(Vec3(0, cam->lookHeight, 0)), 0.5f);
}

TEST_F(ChaseCamera, FollowsATurnSmoothly) {
    game.frame();
    target->transform().setEulerAngles({0, 90, 0});  // now facing +x
    game.frame();
    const Vec3 oneFrame = camPos();
    // The quarter turn moves the camera's place by distance times 1.41; one frame may cover less
    // than 1.5 of that.
    EXPECT_LT(glm::length(oneFrame - Vec3(0, cam->height, -cam->distance)), 1.5f) << "no jump";
    game.advance(3);
    EXPECT_LT(glm::length(camPos() - Vec3(-cam->distance, cam->height, 0)), 0.2f);
    EXPECT_LT(offAxis(Vec3(0, cam->lookHeight, 0)), 1.0f);

    // A new target: the view cuts to it at once.
    auto& other = game.scene().create("Other car", {.parent = nullptr, .position = {40, 0, 0}});
    cam->target = other;
    game.frame();
    EXPECT_LT(glm::length(camPos() - Vec3(40, cam->height, -cam->distance)), 1e-3f);
}

TEST_F(ChaseCamera, StopsInFrontOfAWallButNotOfMovingBodies) {
    auto& wall = game.scene().create("Wall", {.parent = nullptr, .position = {0, 2, -4.5f}});
    // The box is 1 deep around z = -4.5, so the face towards the car is at z = -4; the camera has
    // to stay 0.1 clear of it.
    wall.add<engine::BoxCollider>(Vec3(10, 6, 1));
    game.frame();
    EXPECT_GT(camPos().z, -4.0f + 0.1f) << "inside or behind the wall";
    EXPECT_LT(camPos().z, -1.0f);
    EXPECT_LT(offAxis(Vec3(0, cam->lookHeight, 0)), 1.0f);

    // The crate takes the wall's place, so the rigid body is what makes the difference. Without
    // gravity it does not simply drop out of the line of sight.
    wall.setActive(false);
    auto& crate = game.scene().create("Crate", {.parent = nullptr, .position = {0, 2, -4.5f}});
    crate.add<engine::RigidBody>().setUseGravity(false);
    crate.add<engine::BoxCollider>(Vec3(2, 2, 1));
    game.advance(1);
    // Back at full distance after a second, with the crate still between it and the car.
    EXPECT_NEAR(camPos().z, -cam->distance, 0.1f);
}

TEST_F(ChaseCamera, BallCamKeepsTheBallInView) {
    auto& ball = game.scene().create("Ball", {.parent = nullptr, .position = {15, 0.5f, 10}});
    cam->ball = ball;
    cam->ballCam = true;
    // Car and ball share the view, so neither is expected at its centre; hence the wide limits of
    // 20 and 30 degrees.
    game.advance(3);
    EXPECT_LT(offAxis(ball.transform().position()), 20.0f);
    EXPECT_LT(offAxis(target->transform().position()), 30.0f);
    // Behind the car on the line from the ball.
    const Vec3 away = glm::normalize(Vec3(-15, 0, -10));
    // The product with (1, 0, 1) drops the height. A dot of 0.98 allows about 11 degrees off the
    // line.
    EXPECT_GT(glm::dot(glm::normalize(camPos() * Vec3(1, 0, 1)), away), 0.98f);
}

}  // namespace
