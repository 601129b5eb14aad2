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

struct HarbourOptions {
    FortressOptions fortress;
    // The whole town stands on a collider (a scene whose car may leave the
    // pitch); otherwise only the patch under the chained sign does.
    bool townGround = false;
    // The town's life (traffic, tram, walkers, boats) and the fortress's
    // garrison only move what is drawn (in a match no shot pushes), so
    // without a picture (headless matches, benchmarks) they are left asleep,
    // unless this is set.
    bool lifeWhenUndrawn = false;
};

void buildHarbour(engine::GameObject& arenaRoot, const HarbourOptions& options = {});

}  // namespace content::harbour
