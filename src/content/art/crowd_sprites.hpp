#pragma once
// The spectators' pictures: a sheet of seated fans drawn by code, clear
// round each fan, so a fan is one cut-out quad (a crowd of thousands stays a
// few thousand triangles).
#include <cstdint>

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

// Where a fan's picture is cut out (its alpha), as the crowd's material clips it.
inline constexpr float kFanAlphaClip = 0.4f;
// Metres either side of the halfway line where the long stands seat a mix of fans.
inline constexpr float kMixedNearHalfway = 8;

// Which seats are taken and by whom: a small seeded generator, the same
// sequence everywhere, shared by the stands and their painted backdrop.
class SeatRng {
public:
    explicit SeatRng(std::uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
    float next() {  // in [0, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(s_ & 0xFFFFFF) / float(0x1000000);
    }

private:
    std::uint32_t s_;
};

// One seated fan, drawn from the seats' generator: its picture, its shade
// (`light` times a little of its own) and how far it sits up. A fan of
// `group` is now and then one of the mix, always where `mixedHere`.
struct SeatedFan {
    FanGroup group;
    unsigned variant;
    float shade, lift;
};
SeatedFan seatFan(SeatRng& rng, FanGroup group, bool mixedHere, float light);

// Where a seated fan's picture lies, in metres: across from x0 to x1 (the
// seat's left edge at `left`), up from y0 to y1 (the seat at `seat`); and
// its part of the sheet (v down the sheet).
struct FanQuad {
    float x0, x1, y0, y1;
    float u0, u1, vTop, vBottom;
};
FanQuad fanQuad(const SeatedFan& fan, float left, float seat);

}  // namespace art
