#pragma once
// The on-screen steering wheel: one finger turns it by going round its
// centre, up to maxAngle degrees either way, and the virtual axis `axis`
// (PlayerCarInput's kSteeringWheelAxis) reads angle / maxAngle: -1 full left
// .. 1 full right. Let go, it springs back to the middle at returnSpeed.
//
// The object carrying it is the touch area (a Graphic on it takes the hits);
// `wheel` is the picture that turns, a child, so the touch area stays put.
// Only the finger that pressed it turns it; others are ignored.
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/ui/pointer_events.hpp"
#include "packages/vehicle/player_car_input.hpp"

namespace engine {
class Transform;
}

namespace vehicle {

class SteeringWheelControl : public engine::Script,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IDragHandler {
public:
    std::string axis = kSteeringWheelAxis;
    engine::Ref<engine::Transform> wheel;  // turned on screen; null: nothing turns
    float maxAngle = 90;      // degrees each way for full steering
    float returnSpeed = 540;  // degrees per second back to the middle, once released (real time)
    // Inside this share of the touch area's half size round the centre the
    // finger's direction is too unsteady to turn the wheel.
    float deadZone = 0.15f;

    // Degrees, positive clockwise on screen (steering right).
    float angle() const { return angle_; }
    float steer() const { return maxAngle > 0 ? angle_ / maxAngle : 0; }
    bool held() const { return finger_.has_value(); }

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }

protected:
    void start() override { setAngle(0); }
    void update() override;
    // Hidden or removed: the car must not keep turning.
    void onDisable() override { release(); }
    void onDestroy() override { release(); }

private:
    // The finger's direction from the centre, degrees clockwise on screen;
    // nothing inside the dead zone or when the wheel is not on screen.
    std::optional<float> fingerAngle(engine::Vec2 screen) const;
    void setAngle(float degrees);
    void release();

    std::optional<int> finger_;
    std::optional<float> lastFinger_;  // last direction of the turning finger
    float angle_ = 0;
};

}  // namespace vehicle
