#pragma once
// The match's arenas: the visual dressing round the shared pitch physics
// (sandbox measures): stadium, sky and air, sun and floodlights. Arena n is
// the n-th button of the arena menu. Each root is built inactive and stays
// empty until it is first activated, when its stadium is built under it; so
// a match builds only the arena it shows, and an unused arena costs nothing
// per frame. Only the shown arena's sun and Atmosphere exist.
#include "engine/core/scene.hpp"

namespace content::arenas {

int envCount();

// The arena's name as its menu button shows it ("Day Stadium", ...); empty
// for a number outside 1..envCount().
const char* envName(int arenaNumber);

// The root of arena 1..envCount() (named after it), inactive, under parent;
// owned by the scene. Throws std::out_of_range for another number.
engine::GameObject& buildEnv(engine::Scene& scene, engine::ParentRef parent, int arenaNumber);

}  // namespace content::arenas
