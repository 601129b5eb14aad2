#pragma once
// Keeps a vehicle level: every frame, after whatever moved it, its local
// pitch and roll are cleared and only its yaw is kept.
#include "engine/core/script.hpp"

namespace opponents {

class StraightTraffic : public engine::Script {
protected:
    void lateUpdate() override;
};

}  // namespace opponents
