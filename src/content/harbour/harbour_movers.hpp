#pragma once
// What moves in the harbour town: traffic on the ring road that queues
// behind each other and at the crossing's red light, the tram shuttling on
// the south line, walkers on the quay and pavements, two ferries always out
// and boat spawners that launch a boat each when the harbour first shows.
#include <vector>

#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}
namespace opponents {
class respawnerScript;
}

namespace content::harbour {

struct HarbourMovers {
    std::vector<engine::GameObject*> trafficCars;
    engine::GameObject* tram = nullptr;
    std::vector<engine::GameObject*> walkers;
    std::vector<::opponents::respawnerScript*> spawners;
    // The pedestrian light: its red lamp carries the stop bar across the lane.
    engine::GameObject* crossingLight = nullptr;
    engine::GameObject* crossingRed = nullptr;
    engine::GameObject* crossingGreen = nullptr;
};

HarbourMovers buildHarbourMovers(engine::GameObject& parent);

}  // namespace content::harbour
