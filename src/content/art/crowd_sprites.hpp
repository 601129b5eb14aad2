#pragma once
// The spectators' pictures: a sheet of seated fans drawn by code, clear
// round each fan, so a fan is one cut-out quad (a crowd of thousands stays a
// few thousand triangles).
#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"

namespace art {

inline constexpr int kCrowdColumns = 16;
inline constexpr int kCrowdRows = 6;      // rows 0-1 home shirts, 2-3 away shirts, 4-5 a mix
inline constexpr int kCrowdCellWidth = 32;   // pixels
inline constexpr int kCrowdCellHeight = 42;
inline constexpr float kFanWidth = 0.72f;    // metres a cell covers, one seat
inline constexpr float kFanHeight = kFanWidth * kCrowdCellHeight / kCrowdCellWidth;
inline constexpr int kCrowdSheetWidth = 512, kCrowdSheetHeight = 256;  // pixels

enum class FanGroup { Home, Away, Mixed };

// kCrowdColumns x kCrowdRows cells, kCrowdSheetWidth x kCrowdSheetHeight pixels, straight alpha.
engine::ImageData crowdSheet(const engine::Color& home, const engine::Color& away);

// The uv rectangle (u0, v0, u1, v1; v down the sheet) of a fan of a group;
// `variant` picks any of the group's cells.
struct UvRect {
    float u0, v0, u1, v1;
};
UvRect fanCell(FanGroup group, unsigned variant);

// The part of that cell the fan's picture covers, as fractions of the cell
// (x to the right, y down the sheet). A quad cut to it shades about a third
// fewer clear pixels, which a software rasterizer pays for in full.
struct CellCover {
    float x0, y0, x1, y1;
};
CellCover fanCover(FanGroup group, unsigned variant);

}  // namespace art
