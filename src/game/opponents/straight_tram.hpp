#pragma once
// Keeps a tram on its fixed heading: every frame, after whatever moved it,
// its local rotation is set back to a yaw of 90 degrees, level.
#include "engine/core/script.hpp"

namespace opponents {

class StraightTram : public engine::Script {
protected:
    void lateUpdate() override;
};

}  // namespace opponents
