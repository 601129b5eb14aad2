#pragma once
// A prop circling the place where `target` stood at the scene's start,
// about the vertical, at 20 x speedMod degrees a second; it faces that
// centre once at the start. Later moves of the target are not followed.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace arena {

class RotateAround : public engine::Script {
public:
    engine::Ref<engine::GameObject> target;
    float speedMod = 10;
    engine::Vec3 point{0, 0, 0};

protected:
    void start() override;
    void update() override;
};

}  // namespace arena
