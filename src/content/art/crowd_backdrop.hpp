#pragma once
// The crowd as one painted picture, for the lower quality levels: each tier
// of a stand becomes a few opaque quads lying on the slope of its steps,
// showing its rows of fans as seen from the pitch, in place of a cut-out quad
// per fan. On a software rasterizer every small triangle costs, and thousands
// of fans were the dearest part of a frame.
//
// Seen across the pitch, a fan hides the lower part of the fans behind and the
// risers show between them, so the picture is the rows painted back to front,
// their heights the world's: a point of the picture at height h lies on the
// tier's slope at height h, where the eye, looking level, would meet that fan.
// The picture repeats along the stand every kBackdropTile metres, in one tile
// per group of fans (home, away, a mix), each tier a block of the sheet.
#include <cstdint>
#include <vector>

#include "content/art/crowd_sprites.hpp"
#include "engine/core/math.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"

namespace art {

inline constexpr int kBackdropSeats = 22;  // seats across a tile
inline constexpr float kBackdropTile = kBackdropSeats * kFanWidth;  // metres along the stand
inline constexpr float kBackdropPixelsPerMetre = 24;

// One row of seats, heights in metres above the ground.
struct BackdropRow {
    float seat;      // where the fans sit (the row's floor)
    float riserTop;  // the top of the riser behind the row
    float light;     // shade on its fans (the roof's over the upper tier)
};

// A tier of rows, from the front one back; its picture covers heights
// bottom..top. Colours as the structure shows them (lit).
struct BackdropTier {
    std::vector<BackdropRow> rows;
    float bottom = 0, top = 0;
    engine::Color riser;
    engine::Color above;  // over the last riser: clear where the structure behind is to show
};

struct BackdropFans {
    float density = 0.85f;  // share of seats taken
    std::uint32_t seed = 7;
};

// Where each block lies in the sheet.
class BackdropSheet {
public:
    explicit BackdropSheet(const std::vector<BackdropTier>& tiers);
    int width() const { return width_; }
    int height() const { return height_; }
    // Texture coordinates (v down the sheet) of a point of a group's tier at
    // `along` (0..1 across the tile) and world height h.
    engine::Vec2 uv(FanGroup group, std::size_t tier, float along, float h) const;

    // Pixel rectangle of the block's picture (gutters outside it).
    struct Block {
        int x0, y0, width, height;
        float top;  // the world height of its first row
    };
    const Block& block(FanGroup group, std::size_t tier) const {
        return blocks_[std::size_t(group) * tiers_ + tier];
    }

private:
    std::vector<Block> blocks_;  // by group, then tier
    std::size_t tiers_ = 0;
    int width_ = 0, height_ = 0;
};

inline constexpr int kBackdropGutter = 4;  // pixels repeated round each block for filtering

// Paints the sheet: the fans from `fans` (the crowd sheet, crowd_sprites.hpp),
// the risers and seats in their colours divided by `tint`, the colour the
// crowd's material multiplies the picture by.
engine::ImageData paintBackdrop(const std::vector<BackdropTier>& tiers, const engine::ImageData& fans,
                                const BackdropFans& style, const engine::Color& tint);

}  // namespace art
