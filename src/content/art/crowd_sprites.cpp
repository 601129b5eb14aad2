#include "content/art/crowd_sprites.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "content/art/raster.hpp"

namespace art {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kSheetWidth = kCrowdSheetWidth, kSheetHeight = kCrowdSheetHeight;

// A hash without state: `b` serves as the trait's number, so one fan's `h` gives unrelated values
// for skin, hair, pose and so on. Reusing a number for two traits would tie them together.
std::uint32_t mix(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

const Color kShirts[] = {Color::hex(0xF4F4F4), Color::hex(0x26262B), Color::hex(0x8A8F99), Color::hex(0xF2C230),
                         Color::hex(0x6FB7E8), Color::hex(0x3C8F4A), Color::hex(0xE98A2E), Color::hex(0x7E4FA8)};
const Color kSkins[] = {Color::hex(0xF1C8A0), Color::hex(0xE0AC69), Color::hex(0xC68642), Color::hex(0x8D5524),
                        Color::hex(0xFFDBB8), Color::hex(0x5A3A22)};
const Color kHair[] = {Color::hex(0x2A211C), Color::hex(0x4A3020), Color::hex(0x101010), Color::hex(0x9A7040),
                       Color::hex(0xC8C0B0)};

// Paints one fan into the cell whose top left corner is `o`, back to front: torso, arms, scarf,
// head, headgear. Later fills cover earlier ones, so the order matters.
void drawFan(Raster& r, Vec2 o, const Color& shirt, const Color& team, std::uint32_t h) {
    auto at = [&](float x, float y) { return o + Vec2(x, y); };
    const Color skin = kSkins[mix(h, 1) % 6], hair = kHair[mix(h, 2) % 5];
    const bool armsUp = mix(h, 3) % 100 < 22, scarf = armsUp && mix(h, 4) % 2 == 0, hat = mix(h, 5) % 100 < 18;
    // One of -1.2, -0.6, 0, 0.6 or 1.2 pixels. The cast to int comes before the subtraction, as an
    // unsigned 0 - 2 would wrap to a huge number. The head moves by all of it and the torso by
    // half, so the fan tilts.
    const float lean = float(int(mix(h, 6) % 5) - 2) * 0.6f;
    const Color outline = Color(0.04f, 0.05f, 0.09f, 0.6f);
    // Torso and shoulders, lit from above; cut at the cell's bottom edge, where the seat hides the rest.
    const Shape cell = Shape::rect(o, at(float(kCrowdCellWidth), float(kCrowdCellHeight)));
    // The shape runs to y = 50 in a cell 42 high, so its rounded lower corners fall outside;
    // without the cut it would spill into the cell below.
    const Shape body = Shape::roundedRect(at(6 + lean * 0.5f, 22), at(26 + lean * 0.5f, 50), 6) & cell;
    r.fill(body.grown(1) & cell, outline);
    r.fill(body, verticalGradient(o.y + 22, o.y + 42, shirt, shirt * 0.7f));
    if (armsUp) {
        for (float s : {-1.0f, 1.0f}) {
            const Vec2 shoulder = at(16 + s * 8 + lean * 0.5f, 26), hand = at(16 + s * 12 + lean, 5);
            r.fill(Shape::segment(shoulder, hand, 5.5f).grown(0.8f), outline);
            r.fill(Shape::segment(shoulder, hand, 5.5f), shirt * 0.9f);
            r.fill(Shape::circle(hand, 2.6f), skin);
        }
        if (scarf) {
            r.fill(Shape::rect(at(3 + lean, 2.5f), at(29 + lean, 8.5f)), team);
            for (float x : {9.0f, 16.0f, 23.0f}) r.fill(Shape::rect(at(x + lean, 2.5f), at(x + 2.5f + lean, 8.5f)), Color::white());
        }
    }
    // Head, then hair or a cap in the team's colour.
    const Vec2 head = at(16 + lean, 15.5f);
    r.fill(Shape::circle(head, 6.4f), outline);
    r.fill(Shape::circle(head, 5.6f), skin);
    if (hat) {
        r.fill(Shape::circle(head - Vec2(0, 0.8f), 5.9f) & Shape::rect(head - Vec2(7, 8), head + Vec2(7, -1)), team);
        r.fill(Shape::rect(head + Vec2(-6.5f, -1.6f), head + Vec2(6.5f, -0.2f)), team * 0.8f);
    } else {
        r.fill(Shape::circle(head - Vec2(0, 1.2f), 5.7f) & Shape::rect(head - Vec2(7, 8), head + Vec2(7, -2.2f)), hair);
    }
}

}  // namespace

namespace {

Raster drawSheet(const Color& home, const Color& away) {
    Raster r(kSheetWidth, kSheetHeight);
    for (int row = 0; row < kCrowdRows; ++row)
        for (int col = 0; col < kCrowdColumns; ++col) {
            const std::uint32_t h = mix(std::uint32_t(row * kCrowdColumns + col), 77);
            const Vec2 o(float(col * kCrowdCellWidth), float(row * kCrowdCellHeight));
            const int group = row / 2;
            // A mixed cell picks either team by its hash. The scarf and cap keep this colour even
            // when the shirt is replaced below.
            Color team = group == 0 ? home : group == 1 ? away : (mix(h, 8) % 2 ? home : away);
            Color shirt = team;
            // A third of each team's fans wear something else; the mixed rows mostly do.
            const int other = group == 2 ? 70 : 30;
            if (int(mix(h, 9) % 100) < other) shirt = kShirts[mix(h, 10) % 8];
            shirt = shirt * (0.9f + 0.2f * float(mix(h, 11) % 100) / 100.0f);
            drawFan(r, o, shirt, team, h);
        }
    return r;
}

}  // namespace

engine::ImageData crowdSheet(const Color& home, const Color& away) { return drawSheet(home, away).image(); }

namespace {

struct CellIndex {
    int row, col;
};
// Variants wrap, so any number is valid: Away with variant 20 gives row 2 + 1 = 3 and column 4.
// The two rows per group must match the `row / 2` in drawSheet.
CellIndex cellOf(FanGroup group, unsigned variant) {
    return {int(group) * 2 + int(variant / kCrowdColumns % 2), int(variant % kCrowdColumns)};
}

// Each cell's covered box, from the sheet's alpha (the poses do not depend on
// the colours), read off the drawing: the stands need it, the picture not yet.
std::vector<CellCover> measureCovers() {
    const Raster sheet = drawSheet(Color::white(), Color::black());
    std::vector<CellCover> covers;
    for (int row = 0; row < kCrowdRows; ++row)
        for (int col = 0; col < kCrowdColumns; ++col) {
            int x0 = kCrowdCellWidth, y0 = kCrowdCellHeight, x1 = 0, y1 = 0;
            for (int y = 0; y < kCrowdCellHeight; ++y)
                for (int x = 0; x < kCrowdCellWidth; ++x) {
                    // Even the faintest edge pixel counts, so the box never trims a smoothed
                    // outline.
                    if (sheet.alphaByte(col * kCrowdCellWidth + x, row * kCrowdCellHeight + y) == 0) continue;
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    // The right and bottom edges are exclusive, hence the + 1.
                    x1 = std::max(x1, x + 1);
                    y1 = std::max(y1, y + 1);
                }
            if (x1 <= x0) x0 = 0, y0 = 0, x1 = kCrowdCellWidth, y1 = kCrowdCellHeight;  // an empty cell: keep it whole
            covers.push_back({float(x0) / kCrowdCellWidth, float(y0) / kCrowdCellHeight, float(x1) / kCrowdCellWidth,
                              float(y1) / kCrowdCellHeight});
        }
    return covers;
}

}  // namespace

CellCover fanCover(FanGroup group, unsigned variant) {
    // Measured on the first call and kept; the boxes are stored row by row, which the index below
    // relies on.
    static const std::vector<CellCover> covers = measureCovers();
    const CellIndex c = cellOf(group, variant);
    return covers[std::size_t(c.row * kCrowdColumns + c.col)];
}

UvRect fanCell(FanGroup group, unsigned variant) {
    const auto [row, col] = cellOf(group, variant);
    // Divided by the sheet's size, not by the cell counts: six rows of 42 fill only 252 of its 256
    // pixels.
    const float u0 = float(col * kCrowdCellWidth) / kSheetWidth, v0 = float(row * kCrowdCellHeight) / kSheetHeight;
    return {u0, v0, u0 + float(kCrowdCellWidth) / kSheetWidth, v0 + float(kCrowdCellHeight) / kSheetHeight};
}

// Each draw advances `rng`, so their order and number decide all later fans.
SeatedFan seatFan(SeatRng& rng, FanGroup group, bool mixedHere, float light) {
    SeatedFan fan{group, 0, 0, 0};
    // Where `mixedHere` is true the draw is skipped, so such a fan takes three numbers and others
    // four. Two users of one seed stay in step only if they pass the same flag for each seat.
    if (mixedHere || rng.next() < 0.12f) fan.group = FanGroup::Mixed;
    // 0 to 4095, a multiple of a group's 32 cells, so each is equally likely.
    fan.variant = unsigned(rng.next() * 4096);
    fan.shade = light * (0.88f + 0.12f * rng.next());
    fan.lift = (rng.next() - 0.3f) * 0.06f;
    return fan;
}

// Sheet y runs down and world y up, so the box is flipped: its lower edge `c.y1` gives the quad's
// bottom. With y0 = 0.25 and y1 = 1, the quad runs from the lifted seat to 0.75 * 0.945, about
// 0.71 metres, above it.
FanQuad fanQuad(const SeatedFan& fan, float left, float seat) {
    const UvRect cell = fanCell(fan.group, fan.variant);
    const CellCover c = fanCover(fan.group, fan.variant);  // only the picture's box
    const float bottom = seat + fan.lift;
    return {left + c.x0 * kFanWidth,
            left + c.x1 * kFanWidth,
            bottom + (1 - c.y1) * kFanHeight,
            bottom + (1 - c.y0) * kFanHeight,
            cell.u0 + c.x0 * (cell.u1 - cell.u0),
            cell.u0 + c.x1 * (cell.u1 - cell.u0),
            cell.v0 + c.y0 * (cell.v1 - cell.v0),
            cell.v0 + c.y1 * (cell.v1 - cell.v0)};
}

}  // namespace art
