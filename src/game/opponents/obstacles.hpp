#pragma once
// A shooting zone on a vehicle. While its opponent stays inside the zone's
// trigger the zone's gun is switched on and turned to face it; leaving
// switches it off. The zone also holds its vehicle's health bar and death
// (the vehicle swapped for a wreck), and two match endings for scene events.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
namespace match {
class GamePlayManager;
}

namespace opponents {

class MuzzleFire;

class Obstacles : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;
    engine::Ref<engine::GameObject> weapon;  // the gun this zone switches
    bool oneTimeCheck = false;               // the vehicle's death has run
    engine::Ref<engine::Slider> enemyHealthbar;  // its value is the vehicle's health
    engine::Ref<engine::GameObject> healthCanvas;  // shown at the first hit
    engine::Ref<engine::GameObject> enemyDummy;    // the wreck

    static constexpr float kWreckSeconds = 3;

    void enemyDeath();
    void LevelFail();
    void Complete();

protected:
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    // The gun of the row that matches this zone's tag and the other's, else null.
    MuzzleFire* gunFor(const engine::GameObject& other) const;
};

}  // namespace opponents
