#pragma once
// Advertising boards round the pitch: an atlas of made-up brands drawn by
// code, and the board meshes that show its rows. Metres; ground at y = 0.
#include "content/art/arena_dimensions.hpp"
#include "engine/net/image_data.hpp"
#include <utility>
#include <vector>

#include "engine/render/mesh.hpp"

namespace art {

inline constexpr int kAdRows = 8;  // brands in the atlas, one per row

// kAdRows rows of 8:1 adverts stacked top to bottom, `width` pixels wide
// (height = width), opaque.
inline constexpr int kAdAtlasWidth = 512;
engine::ImageData adBoardAtlas(int width = kAdAtlasWidth);

struct BoardMeshes {
    engine::Mesh faces;   // the advert faces towards the pitch, uv into the atlas
    engine::Mesh frames;  // the board bodies: tops, backs and ends, vertex colours
};

// Boards along the arena's walls (the four sides and the cut corners), their
// faces on the walls' inner face, standing on the ramps' top edge, open at
// each goal mouth. The adverts follow the atlas's rows in turn round the
// arena, the first panel showing row `firstAdvert` (so arenas can differ).
BoardMeshes boardMeshes(const ArenaShape& shape, int firstAdvert = 0);

// The runs of wall round the arena, as pairs of floor points (x, z) in turn
// round it, the goal mouths left out: what the boards and the glass follow.
std::vector<std::pair<engine::Vec2, engine::Vec2>> wallRuns(const ArenaShape& shape);

}  // namespace art
