#pragma once
// Advertising boards round the pitch: an atlas of made-up brands drawn by
// code, and the board meshes that show its rows. Metres; ground at y = 0.
#include "engine/net/image_data.hpp"
#include "engine/render/mesh.hpp"

namespace art {

inline constexpr int kAdRows = 8;  // brands in the atlas, one per row

// kAdRows rows of 8:1 adverts stacked top to bottom, `width` pixels wide
// (height = width), opaque.
engine::ImageData adBoardAtlas(int width = 512);

struct BoardMeshes {
    engine::Mesh faces;   // the advert faces towards the pitch, uv into the atlas
    engine::Mesh frames;  // the board bodies: tops, backs and ends, vertex colours
};

// Boards along the four sides of a pitch of the given half sizes, their inner
// faces on the pitch edge, open at each goal mouth (posts at ±goalHalfWidth).
BoardMeshes boardMeshes(float halfLength, float halfWidth, float goalHalfWidth);

}  // namespace art
