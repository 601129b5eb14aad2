#pragma once
// The playing surface: mowing stripes, the ramps, the ground round the
// pitch, and the painted markings. Metres; ground at y = 0, pitch centred on
// the origin (see arena_dimensions.hpp for the floor plan).
#include "content/art/arena_dimensions.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace art {

// The ground's colours, so arenas can differ in turf and surroundings.
struct TurfColors {
    engine::Color light = engine::Color::hex(0x5AAF4A);   // the two mowing stripes
    engine::Color dark = engine::Color::hex(0x4A9A3F);
    engine::Color runOff = engine::Color::hex(0x2F7A34);  // between the walls and the stands
    engine::Color land = engine::Color::hex(0x5C7A48);    // outside the stands
    engine::Color goalFloor = engine::Color::hex(0x4FAE45);  // inside the goals' net boxes
};

// Grass in stripes across the pitch (vertex colours), up the ramps at the
// foot of the walls too; the floor of each goal mouth; a darker band out to
// `surroundX` / `surroundZ` (half sizes of the area inside the stands) and a
// wide field from `outerX` / `outerZ` (the stands' outside walls) on, so no
// ground is drawn under the stands. UVs are world metres / 4 for a tiling
// detail texture.
engine::Mesh grassMesh(const ArenaShape& shape, float surroundX, float surroundZ, float outerX, float outerZ,
                       const TurfColors& turf = {});

// White markings as thin quads just above the flat floor: its outline (the
// ramps' foot, round the goal mouths to the goal lines), halfway line, centre
// circle and spot, penalty and goal boxes, penalty spots and arcs, corner arcs.
engine::Mesh pitchLinesMesh(const ArenaShape& shape);

// A tiling grass grain, greys near white, to multiply the stripe colours.
inline constexpr int kGrassDetailSize = 256;
engine::ImageData grassDetailImage(int size = kGrassDetailSize);

}  // namespace art
