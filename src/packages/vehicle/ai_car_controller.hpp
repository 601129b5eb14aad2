#pragma once
// The computer's driver of one car: sits beside the CarController and, every
// fixed step, fills its input from a FootballDriver that plays for the side
// given by the two goals: it attacks `attackGoal` and defends `defendGoal`.
// A team-mate of the player is wired the same way, attacking the opponents'
// goal. While the car may not be driven (canControl false) it waits.
#include <cstdint>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/vehicle/football_driver.hpp"

namespace engine {
class GameObject;
class RigidBody;
class Transform;
}  // namespace engine

namespace vehicle {

class CarController;

class AICarController : public engine::Script {
public:
    // The ball (its RigidBody's velocity is read when it has one).
    engine::Ref<engine::GameObject> ball;
    // Goal mouths: the transform sits at the middle of the goal line on the
    // ground and faces out of the goal, into the pitch.
    engine::Ref<engine::Transform> attackGoal;
    engine::Ref<engine::Transform> defendGoal;
    float goalWidth = 10;  // metres between the posts
    PitchView pitch;
    DriverRole role = DriverRole::Attacker;
    float difficulty = 0.7f;  // 0..1: top speed, reaction time and aim
    std::uint32_t seed = 1;   // aim noise
    float keeping = 0;        // 0..1: see FootballDriver::Settings
    float challenge = 0;      // 0..1

    const FootballDriver& driver() const { return driver_; }
    // Forgets the plan (after a kick-off reset).
    void resetDriver() { driver_.reset(); }

protected:
    void start() override;
    void fixedUpdate() override;

private:
    engine::Ref<CarController> car_;
    engine::Ref<engine::RigidBody> ballBody_;
    FootballDriver driver_;
    bool configured_ = false;
};

}  // namespace vehicle
