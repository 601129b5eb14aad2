/*
 * Moves the camera in two stages. The first eases a heading and an unobstructed position towards
 * their goals; the second shortens the line from the car to that position where a wall crosses it.
 * yaw_ and position_ carry the eased state from frame to frame, and snap() sets both without
 * easing, at the start and whenever the target changes.
 */
#include "packages/vehicle/car_camera.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"

namespace vehicle {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

// Degrees around the vertical axis: 0 along +z, 90 along +x. A vector with almost no horizontal
// part has no usable heading, so the fallback is returned.
float yawOf(const engine::Vec3& v, float fallback) {
    if (v.x * v.x + v.z * v.z < 1e-6f) return fallback;
    return std::atan2(v.x, v.z) * kRadToDeg;
}

}  // namespace

void CarCamera::start() { snap(); }

engine::Vec3 CarCamera::pivot() const { return target->transform().position() + engine::Vec3(0, lookHeight, 0); }

float CarCamera::wantedYaw() const {
    const engine::Transform& car = target->transform();
    // A car pointing straight up or down keeps the camera's present heading; a ball straight above
    // the car falls back to the car's heading.
    const float heading = yawOf(car.forward(), yaw_);
    if (ballCam && ball) return yawOf(ball->transform().position() - car.position(), heading);
    return heading;
}

void CarCamera::snap() {
    if (!target) return;
    lastTarget_ = target.get();
    yaw_ = wantedYaw();
    place(yaw_, false, 0);
}

void CarCamera::lateUpdate() {
    if (!target) return;
    // Easing from the old car to a new one would sweep the view across the pitch, so a changed
    // target is taken at once.
    if (target.get() != lastTarget_) {
        snap();
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    // The share of the gap closed depends on elapsed time, so the pace hardly varies with the
    // frame rate: sharpness 5 and a 0.02 s frame close about 9.5 percent.
    const float k = 1 - std::exp(-turnSharpness * dt);
    yaw_ += engine::deltaAngle(yaw_, wantedYaw()) * k;
    place(yaw_, true, dt);
}

void CarCamera::place(float yawDegrees, bool smooth, float dt) {
    const engine::Vec3 origin = target->transform().position();
    const engine::Vec3 back(-std::sin(yawDegrees * kDegToRad), 0, -std::cos(yawDegrees * kDegToRad));
    const engine::Vec3 wanted = origin + back * distance + engine::Vec3(0, height, 0);
    // position_ stays free of the wall correction below, so a wall does not disturb the easing.
    position_ = smooth ? engine::lerp(position_, wanted, 1 - std::exp(-followSharpness * dt)) : wanted;

    // Keep a clear line from the car to the camera: the first static collider
    // on it (moving bodies such as other cars and the ball do not count) stops it.
    const engine::Vec3 from = pivot();
    engine::Vec3 ray = position_ - from;
    const float length = glm::length(ray);
    engine::Vec3 placed = position_;
    if (length > 1e-3f) {
        ray /= length;
        // The ray runs past the camera by the margin, so a wall just behind it counts too. A wall
        // hit at 5 m places the camera at 4.65 m with the default margin.
        const auto hits = engine::Physics::raycastAll(from, ray, length + wallMargin,
                                                      engine::Physics::kDefaultRaycastLayers,
                                                      engine::QueryTriggerInteraction::Ignore);
        for (const auto& hit : hits) {
            if (hit.rigidbody) continue;
            // The lower bound keeps the camera from landing on the pivot or behind it when the
            // wall is very close.
            placed = from + ray * std::max(0.2f, hit.distance - wallMargin);
            break;
        }
    }
    engine::Transform& cam = transform();
    cam.setPosition(placed);
    engine::Vec3 look = from;
    // Aiming halfway between the pivot and the ball keeps the car in consideration as well as the
    // ball.
    if (ballCam && ball) look = engine::lerp(from, ball->transform().position(), 0.5f);
    cam.lookAt(look);
}

}  // namespace vehicle
