/*
 * Turns the drag of one finger into a wheel angle and writes the matching steer value to a virtual
 * axis. A press claims the finger, drags add up the changes in its direction round the centre, and
 * lifting it lets update() wind the angle back. Every change of angle goes through setAngle(),
 * which keeps the picture and the axis in step.
 */
#include "packages/vehicle/onscreen/steering_wheel_control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vehicle {

std::optional<float> SteeringWheelControl::fingerAngle(engine::Vec2 screen) const {
    const auto* rect = gameObject().get<engine::RectTransform>();
    engine::Vec2 centre;
    if (!rect || !rect->screenCenter(centre)) return std::nullopt;
    const engine::UiRect bounds = rect->screenBounds();
    const engine::Vec2 d = screen - centre;
    const float dead = deadZone * 0.5f * std::min(bounds.width, bounds.height);
    // With a 200 by 300 touch area and deadZone 0.15 the limit is 0.15 * 0.5 * 200 = 15. The floor
    // of 1 still rejects the exact centre, which has no direction, when deadZone is 0.
    if (glm::length(d) <= std::max(dead, 1.0f)) return std::nullopt;
    // Screen y points down, so atan2 grows clockwise as seen.
    return glm::degrees(std::atan2(d.y, d.x));
}

void SteeringWheelControl::onPointerDown(engine::PointerEventData& e) {
    if (finger_) return;
    finger_ = e.pointerId;
    // Stays empty for a press inside the dead zone; the first drag outside it then only sets the
    // reference and turns nothing.
    lastFinger_ = fingerAngle(e.position);
}

void SteeringWheelControl::onPointerUp(engine::PointerEventData& e) {
    if (finger_ == e.pointerId) {
        finger_.reset();
        lastFinger_.reset();
    }
}

void SteeringWheelControl::onDrag(engine::PointerEventData& e) {
    if (finger_ != e.pointerId) return;
    const std::optional<float> now = fingerAngle(e.position);
    if (!now) {  // through the middle: start again from the next steady direction
        lastFinger_.reset();
        return;
    }
    // Adds the change, not the finger's own direction, so the wheel doesn't jump to where it was
    // grabbed. At 85 with maxAngle 90, a drag of +10 stops at 90. The reference moves on
    // regardless, so dragging back by 3 gives 87 at once.
    if (lastFinger_) setAngle(std::clamp(angle_ + engine::deltaAngle(*lastFinger_, *now), -maxAngle, maxAngle));
    lastFinger_ = now;
}

void SteeringWheelControl::update() {
    if (held() || angle_ == 0) return;
    setAngle(engine::moveTowards(angle_, 0.0f, returnSpeed * engine::Time::unscaledDeltaTime()));
}

void SteeringWheelControl::setAngle(float degrees) {
    angle_ = degrees;
    // The UI turns counter-clockwise for a positive z angle.
    if (engine::Transform* t = wheel.get()) t->setLocalEulerAngles({0, 0, -angle_});
    if (!axis.empty()) engine::Input::setVirtualAxis(axis, steer());
}

void SteeringWheelControl::release() {
    finger_.reset();
    lastFinger_.reset();
    setAngle(0);
}

}  // namespace vehicle
