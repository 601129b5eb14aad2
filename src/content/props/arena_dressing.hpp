#pragma once
// The match arenas' props: each arena's stadium is built with rising poles
// on the side ramps, sirens on both goals, blinking lamps along the top of
// the side walls, a pulsing ball above each goal and a blimp circling high
// overhead; "Sunset Bowl" stands without its stands in the harbour town
// (content/harbour), which carries the traffic, the boats, the walkers, the
// tram and the fortress. The penalty tasks' goal set gets arrows lit in
// turn toward the goal the player attacks. No prop is solid where the ball
// or a car can reach it, so none changes how a match is played.
#include <string_view>

#include "content/art/stadium.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::props {

inline constexpr std::string_view kHarbourArena = "Sunset Bowl";

// Off: arenas are built plain, as before they had props (to compare a
// match with and without them). On by default; read as each arena is built.
void setDressing(bool on);
bool dressing();

// Builds the stadium for the arena named arenaName under root, with its props.
art::StadiumObjects buildDressedStadium(engine::GameObject& root, art::StadiumOptions options, std::string_view arenaName);

// The arrows in front of the goal the penalty tasks attack (goal: its mouth).
void addGoalArrows(engine::GameObject& penaltyGoals, const engine::Transform& goal);

}  // namespace content::props
