#pragma once
// A timed grenade: `delayTime` seconds after the scene starts it leaves a
// copy of its explosion effect for 3 s, throws every body in `blastRadius`
// away from itself and is gone.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace opponents {

class Grenade : public engine::Script {
public:
    float delayTime = 3;  // seconds
    engine::Ref<engine::GameObject> explosionEffect;  // copied where it explodes
    float blastRadius = 5;    // metres
    float blastForce = 700;
    float countdown = 0;      // seconds left
    bool hasExploded = false;

    static constexpr float kEffectSeconds = 3;

    void explode();

protected:
    void start() override;
    void update() override;
};

}  // namespace opponents
