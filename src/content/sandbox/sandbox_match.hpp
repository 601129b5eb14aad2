#pragma once
// The sandbox's referee: counts goals from the goal triggers, reports each
// as a line "goal <side> at <game time>", and after a short pause puts the
// cars and the ball back on their kick-off places. It also watches that the
// ball stays inside the arena (putting it back, with a warning, if it ever
// got out).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace sandbox {

// Blue is the player's side and defends the goal at -z; orange defends +z.
enum class Team { Blue, Orange };
const char* toString(Team team);  // "blue", "orange"
inline Team opponent(Team t) { return t == Team::Blue ? Team::Orange : Team::Blue; }

struct CarSlot {
    engine::Ref<engine::GameObject> car;
    Team team = Team::Blue;
    engine::Vec3 kickoffPosition{0, 0, 0};
    float kickoffYaw = 0;  // degrees
};

class SandboxMatch : public engine::Script {
public:
    engine::Ref<engine::GameObject> ball;
    engine::Vec3 ballKickoff{0, 0.5f, 0};
    std::vector<CarSlot> cars;
    engine::Ref<engine::GameObject> player;        // the player's car; null without one
    engine::Ref<engine::Transform> blueGoal;       // mouths, facing into the pitch
    engine::Ref<engine::Transform> orangeGoal;
    engine::Vec3 arenaMin{0, 0, 0}, arenaMax{0, 0, 0};  // inside of walls, floor and ceiling, goals included
    float kickoffDelay = 3;  // game seconds from a goal to the reset

    // Called by a goal's trigger when the ball is in the goal that `defender` defends.
    void ballInGoal(Team defender);
    // Cars and ball back to their places, at rest.
    void kickOff();

    int score(Team team) const { return score_[std::size_t(team)]; }
    bool waitingForKickoff() const { return waiting_; }
    int ballEscapes() const { return escapes_; }
    // "goal blue at 12.34": the side that scored and the game time in seconds.
    engine::Event<const std::string&>& goalReported() { return goalReported_; }
    engine::Event<Team>& goalScored() { return goalScored_; }
    const std::vector<std::string>& goalLines() const { return lines_; }

protected:
    void fixedUpdate() override;

private:
    std::array<int, 2> score_{0, 0};
    bool waiting_ = false;
    int escapes_ = 0;
    std::vector<std::string> lines_;
    engine::Event<const std::string&> goalReported_;
    engine::Event<Team> goalScored_;
};

// On a goal's trigger volume: tells the match when the ball ("Item") enters.
class GoalTrigger : public engine::Script {
public:
    engine::Ref<SandboxMatch> match;
    Team defender = Team::Blue;  // whose goal this is

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace sandbox
