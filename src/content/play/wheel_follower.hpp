#pragma once
// Puts a car model's wheels where the car's physics has them: the spin and
// the steering from CarController::wheelPose, and the suspension's travel as
// a height change from the model's own hub places. The hubs stay where the
// model has them across the car, so a model wider or longer than the
// physics chassis keeps its proportions. Runs in lateUpdate, after the car.
#include <array>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace engine {
class Transform;
}

namespace content::play {

class WheelFollower : public engine::Script {
public:
    static constexpr int kWheels = vehicle::CarController::kWheelCount;

    engine::Ref<vehicle::CarController> car;
    // Wheel objects (front left, front right, rear left, rear right) and their
    // hub places at rest, in the frame of their parent (the model's root).
    std::array<engine::Ref<engine::Transform>, kWheels> wheels;
    std::array<engine::Vec3, kWheels> restHubs{};

protected:
    void lateUpdate() override;
};

}  // namespace content::play
