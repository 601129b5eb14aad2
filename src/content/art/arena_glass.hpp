#pragma once
// The arena's clear walls: faint glass from the boards' top up to the roof
// height, over each goal mouth too, with slim posts and a top rail, so a
// ball bouncing off a wall high up is seen to hit something.
#include "content/art/arena_dimensions.hpp"
#include "engine/render/mesh.hpp"

namespace art {

struct GlassMeshes {
    engine::Mesh panes;  // white, to be drawn blended and unlit (both sides)
    engine::Mesh frame;  // posts and rails, vertex colours
};

GlassMeshes glassMeshes(const ArenaShape& shape);

}  // namespace art
