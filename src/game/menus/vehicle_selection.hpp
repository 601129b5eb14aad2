#pragma once
// The side scene "VehicleSelection": two cars, "Luxury Saloon" (1, the large
// model) and "HunchBack Coupe" (2, the small one). Next wraps from 2 to 1,
// previous stops at 1; the back button stores the car in activeCharacter.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

class VehicleSelection : public engine::Script {
public:
    engine::Ref<engine::AudioSource> btnSound;
    engine::Ref<engine::GameObject> largeCar;
    engine::Ref<engine::GameObject> smallCar;
    engine::Ref<engine::Text> carName;
    int currentCar = 1;  // 1 or 2 in normal use; taken from activeCharacter at start

    void nextCar();
    void prevCar();
    void toLevelSelection();
    void toMainMenu();

protected:
    void start() override;
    void update() override;

private:
    void click();
};
