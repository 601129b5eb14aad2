#pragma once
// Where the harbour town stands round the pitch (metres, pitch centred on the
// origin, x east, z north): the sea and its quay to the west, a ring road
// round the arena, a tram line along the south, rows of houses north and
// south, and the fortress wall along the east. Shared by the art, the
// movers' paths and the fortress so they agree.
#include <vector>

#include "engine/core/math.hpp"

namespace content::harbour {

inline constexpr float kQuayX = -36;        // the quay's edge; the sea lies west of it
inline constexpr float kWaterY = -1.4f;
inline constexpr float kRoadWest = -30, kRoadEast = 29, kRoadSouth = -45, kRoadNorth = 45;  // ring road centre lines
inline constexpr float kRoadWidth = 6;
inline constexpr float kTramZ = -54;        // tram line along x
inline constexpr float kTramHalfRun = 44;   // the tram shuttles between x = -run and +run
inline constexpr float kFortressX = 39;     // the fortress wall's middle
inline constexpr float kFortressHalfLength = 34;  // along z
inline constexpr float kWallTop = 11;       // the rampart walk
inline constexpr float kWallThickness = 6;

// The ring road's corners, anticlockwise seen from above, rounded off.
std::vector<engine::Vec3> ringRoad();
// Water path n (0..24): a loop out on the sea.
std::vector<engine::Vec3> waterPath(int n);
// Gull chain n (0..3): points above the water the boats' gulls steer by.
std::vector<engine::Vec3> gullChain(int n);
// Walker chain n (0..3): the quay promenade and the pavements.
std::vector<engine::Vec3> walkerChain(int n);

}  // namespace content::harbour
