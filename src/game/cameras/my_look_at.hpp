#pragma once
// Turns its object every frame so that its forward axis points at the
// target, with the world up axis as up.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/core/transform.hpp"

class MyLookAt : public engine::Script {
public:
    engine::Ref<engine::Transform> target;  // without one the object keeps its rotation

protected:
    void update() override;
};
