#pragma once
// The soldier's navigation set-up: while its EnemyAI is engaged and alive,
// the navigation agent on the soldier runs it at the player, re-planned
// every `repathSeconds`, and halts it once the player is within the
// soldier's close range (where EnemyAI makes it aim).
#include "engine/core/script.hpp"

namespace opponents {

class EnemyChase : public engine::Script {
public:
    float repathSeconds = 0.25f;

    void chase();

protected:
    void start() override;
};

}  // namespace opponents
