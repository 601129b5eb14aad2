#pragma once
// Moves and turns its object at fixed rates, in its own axes; switched off
// and on with setEnabled.
#include "engine/core/math.hpp"
#include "engine/core/script.hpp"

namespace motion {

class ConstantMoveRotate : public engine::Script {
public:
    engine::Vec3 move{0, 0, 0};    // units per second along the local axes
    engine::Vec3 rotate{0, 0, 0};  // degrees per second about the local axes (Euler)

    void update() override;
};

}  // namespace motion
