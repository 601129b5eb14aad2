#pragma once
// Chase camera for the match camera object: stays behind and above its
// `target` car, follows its position and heading smoothly (game time, so a
// frozen game holds the view), and never ends up inside a wall: a ray from
// the car back to the wanted place stops it in front of the first static
// collider. With ballCam on it looks past the car at the ball instead of
// along the car's heading. Runs in lateUpdate, after the cars have moved.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace vehicle {

class CarCamera : public engine::Script {
public:
    engine::Ref<engine::GameObject> target;  // the car followed; nothing moves without one
    engine::Ref<engine::GameObject> ball;    // for ballCam
    bool ballCam = false;

    float distance = 7.5f;          // metres behind the car
    float height = 2.8f;            // metres above the car's origin
    float lookHeight = 1.2f;        // the point looked at, above the car's origin
    float followSharpness = 8;      // 1/s: how fast the position catches up
    float turnSharpness = 5;        // 1/s: how fast the heading catches up
    float wallMargin = 0.35f;       // metres kept between the camera and a wall

    // Puts the camera at its resting place behind the target at once (a new
    // target, a kick-off reset).
    void snap();

protected:
    void start() override;
    void lateUpdate() override;

private:
    float wantedYaw() const;  // degrees
    engine::Vec3 pivot() const;
    void place(float yawDegrees, bool smooth, float dt);

    const engine::GameObject* lastTarget_ = nullptr;
    float yaw_ = 0;
    engine::Vec3 position_{0, 0, 0};
};

}  // namespace vehicle
