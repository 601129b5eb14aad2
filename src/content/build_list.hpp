#pragma once
// The scenes of the game in build order: the splash at position 0 loads
// position 1, the main menu; every other scene change loads by name.
#include <vector>

#include "engine/core/scene.hpp"

namespace content {

std::vector<engine::SceneEntry> buildList();

// Scene builders, one per scene.
void buildSplash(engine::Scene& scene);
void buildMainMenu(engine::Scene& scene);

}  // namespace content
