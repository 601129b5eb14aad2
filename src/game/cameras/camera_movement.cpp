/*
 * Moves the camera directly from the input in each update, then turns it while button 0 is held.
 * Movement is along world axes, so turning does not change where the arrow keys lead.
 */
#include "game/cameras/camera_movement.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"

void CameraMovement::update() {
    using engine::Input;
    using engine::KeyCode;
    using engine::Space;
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();

    const float s = Input::getAxis("Mouse ScrollWheel");
    // Not scaled by dt: the wheel gives an amount turned, not a rate.
    t.translate({0, s * zoomSpeed, s * zoomSpeed}, Space::World);

    // World directions, not the camera's; each key on its own.
    if (Input::getKey(KeyCode::RightArrow)) t.translate(engine::kRight * speed * dt, Space::World);
    if (Input::getKey(KeyCode::LeftArrow)) t.translate(-engine::kRight * speed * dt, Space::World);
    if (Input::getKey(KeyCode::UpArrow)) t.translate(engine::kForward * speed * dt, Space::World);
    if (Input::getKey(KeyCode::DownArrow)) t.translate(-engine::kForward * speed * dt, Space::World);

    if (!Input::getMouseButton(0)) return;
    rotationX += Input::getAxis("Mouse X") * sensX * dt;
    rotationY += Input::getAxis("Mouse Y") * sensY * dt;
    // std::clamp needs its bounds in order, so minY and maxY may be given either way round.
    rotationY = std::clamp(rotationY, std::min(minY, maxY), std::max(minY, maxY));
    // Replaces the rotation with the accumulated angles, so the first drag starts from rotationX
    // and rotationY, not from the rotation set in the scene.
    t.setLocalEulerAngles({-rotationY, rotationX, 0});
}
