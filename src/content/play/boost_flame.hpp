#pragma once
// The rocket flame behind a car: shown while the car boosts (its
// CarController's boostChanged event), flickering in length.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace engine {
class GameObject;
}

namespace content::play {

class BoostFlame : public engine::Script {
public:
    engine::Ref<vehicle::CarController> car;
    engine::Ref<engine::GameObject> flame;  // hidden while not boosting

protected:
    void start() override;
    void update() override;

private:
    void show(bool boosting);

    float phase_ = 0;
};

}  // namespace content::play
