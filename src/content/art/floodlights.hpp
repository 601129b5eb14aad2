#pragma once
// A floodlight tower: a tapering mast with a lamp head tilted towards the
// pitch. Local frame: foot of the mast at the origin, the head facing +z.
#include "engine/render/mesh.hpp"

namespace art {

inline constexpr float kFloodlightHeight = 40;  // metres to the middle of the head

struct FloodlightMeshes {
    engine::Mesh tower;     // mast, braces, platform and the head's frame (vertex colours)
    engine::Mesh towerFar;  // the same from afar: two rows of braces, the lamps' housings one slab
    engine::Mesh lamps;     // the lamp faces, to be drawn glowing
};

// Past this the tower shows a few dozen pixels high and towerFar does.
inline constexpr float kFloodlightFarDistance = 60;

FloodlightMeshes floodlightMeshes();

}  // namespace art
