#pragma once
// The football sandbox: a walled and roofed arena (pitch 60 m along z by
// 40 m along x, corners cut off, low ramps along the foot of the walls, a
// 10 m × 5 m goal at each end with a trigger inside), the
// ball (tag "Item"), the player's car (tag "Player") with its team-mates, and
// the computer's cars (tag "Enemy"), all at their kick-off places, plus the
// referee (SandboxMatch). Blue, the player's side, defends the goal at -z and
// attacks the one at +z. Used by the tests, the benchmark and the demo.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/sandbox/sandbox_match.hpp"
#include "packages/vehicle/football_driver.hpp"

namespace engine {
class BoxCollider;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace sandbox {

struct SandboxOptions {
    int blueCars = 2;            // the player's side, the player's car included
    int orangeCars = 2;
    bool withPlayer = true;      // blue's first car is the player's (tag "Player")
    bool playerAutopilot = false;  // a computer driver drives the player's car too
    float difficulty = 0.7f;     // of every computer driver
    std::uint32_t seed = 1;      // drivers' aim noise and, with randomBall, the ball's place
    // The ball starts (and restarts) at a seeded place in front of blue's
    // kick-off spot (|x| <= 14, -6 <= z <= 22) instead of the centre.
    bool randomBall = false;
    float kickoffDelay = 3;      // seconds from a goal to the reset
    bool visuals = true;         // meshes for a renderer and a chase camera on the player

    // "1v1", "2v2" or "3v3"; nothing for anything else.
    static std::optional<SandboxOptions> forFormat(std::string_view format);
};

// Arena measures, metres.
inline constexpr float kPitchHalfWidth = 20;   // x
inline constexpr float kPitchHalfLength = 30;  // z, to the goal lines
inline constexpr float kGoalWidth = 10;
inline constexpr float kGoalHeight = 5;
inline constexpr float kGoalDepth = 3;
inline constexpr float kCeiling = 12;
inline constexpr float kCornerCut = 5;  // along each wall: the corners are cut off at 45 degrees
inline constexpr float kBallRadius = 0.5f;

// Builds it all into scene; returns the referee (owned by the scene).
SandboxMatch& buildSandbox(engine::Scene& scene, const SandboxOptions& options = {});

// The arena alone, for other matches at the same measures: ground, walls,
// ramps, cut corners, roof and the two goals' frames (no goal volumes), and
// the ball (tag "Item") on the centre spot. Goal transforms are the mouths,
// facing into the pitch; blue's at -z.
struct PitchParts {
    engine::GameObject* root = nullptr;
    engine::Transform* blueGoal = nullptr;
    engine::Transform* orangeGoal = nullptr;
    engine::GameObject* ball = nullptr;
};
PitchParts buildPitch(engine::Scene& scene, bool visuals);

// A goal volume under a goal mouth: starts a ball's width behind the line,
// so the whole ball must be in.
engine::BoxCollider& addGoalVolume(engine::GameObject& mouth, const std::string& name);

}  // namespace sandbox
