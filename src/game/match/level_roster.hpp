#pragma once
// On a level's root: when the level set-up activates the level, this brings
// in what the level plays with that lives outside its root (the goals of
// its rule set, the computer cars it shares with other levels) and sets how
// well the computer drives in it.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
}

namespace match {

// How hard the computer's cars of a level are: the driver's skill (top speed
// it allows itself, reaction time, aim; see FootballDriver) and how much of
// the car's top speed and boost it may use.
struct DriverSkill {
    float difficulty = 0.5f;  // 0..1
    float speedScale = 1;     // of the car's top speed and engine force
    float boostScale = 1;     // of the boost's push
    float keeping = 0;        // 0..1: how well a back keeps goal
    float challenge = 0;      // 0..1: how well it meets a ball coming at its goal
};

class LevelRoster : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> bringIn;     // activated with the level
    std::vector<engine::Ref<engine::GameObject>> opponents;   // computer cars against the player
    std::vector<engine::Ref<engine::GameObject>> teamMates;   // computer cars with the player
    DriverSkill opponentSkill;
    DriverSkill teamMateSkill;

protected:
    void onEnable() override;
};

// Sets a computer car's skill; its tuning takes effect when its vehicle is built.
void applySkill(engine::GameObject& car, const DriverSkill& skill);

}  // namespace match
