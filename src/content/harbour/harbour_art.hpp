#pragma once
// The harbour town's still parts, merged by material into a few draws: the
// paving, roads and tram rails, the sea with its quay and pier, a lighthouse,
// two rows of tall harbour houses and the fortress wall with its towers.
// Nothing here moves or collides.
namespace engine {
class GameObject;
}

namespace content::harbour {

void buildHarbourArt(engine::GameObject& parent);

}  // namespace content::harbour
