#pragma once
// What hurts a soldier in the game: the player's car running into it. A hit
// at `minSpeed` m/s or faster deals `damage` (a normal death on a fresh
// soldier); one at `headshotSpeed` or faster deals `hardDamage` (the
// headshot death).
#include "engine/core/script.hpp"

namespace opponents {

class ImpactDamage : public engine::Script {
public:
    float minSpeed = 3;        // m/s of the car against the soldier
    int damage = 50;
    float headshotSpeed = 12;  // m/s
    int hardDamage = 100;

protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace opponents
