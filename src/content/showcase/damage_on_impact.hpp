#pragma once
// The Showcase's damage source for a soldier: the player's car running into
// it deals damage by the speed of the blow (a hard one is a headshot death).
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace opponents {
class EnemyAI;
}

namespace content::showcase {

class DamageOnImpact : public engine::Script {
public:
    engine::Ref<::opponents::EnemyAI> soldier;
    float damagePerMetrePerSecond = 8;

protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace content::showcase
