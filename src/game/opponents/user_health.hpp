#pragma once
// The player's five health icons: each hit counted in the shared hitCount
// (1 to 5) hides one more icon, from the fifth down to the first.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}
namespace match {
class GamePlayManager;
}

namespace opponents {

class UserHealth : public engine::Script {
public:
    engine::Ref<match::GamePlayManager> gpm;
    engine::Ref<engine::GameObject> health1, health2, health3, health4, health5;

    // Called by scene events after hitCount has changed.
    void changeHealth();
};

}  // namespace opponents
