#pragma once
// The triangle list and vertex list of one sprite's shape, read once and
// shared by every filter that tests that sprite.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

struct CachedSpriteMesh {
    CachedSpriteMesh(std::vector<std::uint16_t> tris, std::vector<engine::Vec2> posns)
        : Triangles(std::move(tris)), Positions(std::move(posns)) {}

    std::vector<std::uint16_t> Triangles;  // three vertex indices per triangle
    std::vector<engine::Vec2> Positions;   // sprite-local units (see engine/ui/sprite.hpp)
};
