#pragma once
// Shows the large car model for vehicle 1 and the small one for any other
// vehicle when the scene starts.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

class SelectVehicle : public engine::Script {
public:
    engine::Ref<engine::GameObject> largeCar;
    engine::Ref<engine::GameObject> smallCar;

protected:
    void start() override;
};
