#pragma once
// The harbour town round an open arena: its still art, the ground it stands
// on (a collider, for whatever falls), the traffic, tram, walkers and
// boats, the chained sign over the quay road, and the fortress with its
// soldiers and guns along the east side.
#include "content/harbour/fortress.hpp"

namespace engine {
class GameObject;
}

namespace content::harbour {

void buildHarbour(engine::GameObject& arenaRoot, const FortressOptions& fortress = {});

}  // namespace content::harbour
