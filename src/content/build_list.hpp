#pragma once
// The scenes of the game in build order: the splash at position 0 loads
// position 1, the main menu; every other scene change loads by name.
#include <vector>

#include "content/content_options.hpp"
#include "engine/core/scene.hpp"

namespace content {

std::vector<engine::SceneEntry> buildList(const ContentOptions& options = {});

// Scene builders, one per scene.
void buildSplash(engine::Scene& scene);
void buildAdsDemo(engine::Scene& scene, const ContentOptions& options);
// The background music object, tagged "Music": the first one survives every
// scene load, the copies later scenes bring remove themselves.
engine::GameObject& buildMusicObject(engine::Scene& scene);
// A menu scene not built yet: loads the main menu at once.
void buildMenuToCome(engine::Scene& scene);

}  // namespace content
