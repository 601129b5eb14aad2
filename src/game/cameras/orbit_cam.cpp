/*
 * Keeps yaw and pitch as plain angles and rebuilds the camera's rotation and position from them
 * each frame. Input feeds the velocities, the velocities feed the angles, and the decay comes
 * last, so a new drag acts at full strength in its own frame.
 */
#include "game/cameras/orbit_cam.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"

float OrbitCam::ClampAngle(float angle, float min, float max) {
    // With limits -20 and 80, 370 becomes 10, while -725 becomes -365 and ends at -20.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void OrbitCam::start() {
    const engine::Vec3 e = transform().eulerAngles();
    // The orbit starts from the angles set in the scene, without a jump.
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    // Physics must never turn the camera.
    if (auto* body = gameObject().get<engine::RigidBody>()) body->setFreezeRotation(true);
}

void OrbitCam::lateUpdate() {
    if (!target) return;
    using engine::Input;
    if (Input::getMouseButton(0)) {
        velocityX += xSpeed * Input::getAxis("Mouse X") * 0.02f;
        velocityY += ySpeed * Input::getAxis("Mouse Y") * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);

    const engine::Quat rotation = engine::fromEuler({rotationXAxis, rotationYAxis, 0});
    // Steps back from the target along the view direction, which keeps the target in the centre.
    const engine::Vec3 position = target->position() + rotation * engine::Vec3(0, 0, -distance);
    transform().setRotation(rotation);
    transform().setPosition(position);

    const float dt = engine::Time::deltaTime();
    // At 60 frames per second and a smoothTime of 2, about 3% of the speed goes per frame.
    velocityX = engine::lerp(velocityX, 0.0f, dt * smoothTime);
    velocityY = engine::lerp(velocityY, 0.0f, dt * smoothTime);
}
