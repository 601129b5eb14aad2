#pragma once
// A prop that pulses in size: its local scale moves at `speed` towards the
// target factor of its start scale, and each time it lands there the factor
// steps one unit down and, back at the start scale, one unit up, kept within
// [minSize, maxSize].
#include "engine/core/math.hpp"
#include "engine/core/script.hpp"

namespace arena {

class ScalingObject : public engine::Script {
public:
    float startSize = 1;
    float minSize = 1;
    float maxSize = 1.2f;
    float speed = 0.8f;  // scale units per second
    engine::Vec3 targetScale{0, 0, 0};
    engine::Vec3 baseScale{0, 0, 0};
    float currScale = 0;

    void ChangeSize(bool bigger);

protected:
    void start() override;
    void update() override;
};

}  // namespace arena
