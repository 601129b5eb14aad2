#pragma once
// Shows the chosen vehicle's object as soon as its own object wakes, before
// any scene-start work: entry activeCharacter - 1 of objectToLoad.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

class LoadPlayer : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> objectToLoad;  // entry 0: vehicle 1

    void loadObject();

protected:
    void awake() override { loadObject(); }
};
