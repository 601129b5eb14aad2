#pragma once
// The stands: a two-tier bowl on the four sides of the pitch, mitred at the
// corners, with spectators on the steps. Metres; ground at y = 0.
#include <cstdint>
#include <vector>

#include "content/art/crowd_backdrop.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace art {

enum class StandSide { West, East, South, North };  // -x, +x, -z, +z

// Where the bowl begins: the stands' front walls stand at x = ±frontX and
// z = ±frontZ.
struct BowlFront {
    float frontX = 23;
    float frontZ = 36;
};

struct CrowdStyle {
    engine::Color home, away;  // the team colours of the band between the tiers
    float density = 0.85f;     // share of seats taken
    std::uint32_t seed = 7;    // which seats, which fans
};

inline constexpr engine::Color kSeatColor = engine::Color::hex(0x4E586A);

// How far the bowl reaches behind its front wall, and how high its roof is.
inline constexpr float kStandDepth = 20.2f;
inline constexpr float kStandRoofHeight = 19.0f;

struct StandMeshes {
    engine::Mesh structure;  // walls, walkway, fascia, roof (vertex colours); casts shadows
    // The seats and risers of both tiers, which the crowd's backdrop covers
    // wherever there is a crowd; casts shadows.
    engine::Mesh steps;
    // The spectators: one quad per fan facing the pitch, uv into the crowd
    // sheet (crowd_sprites.hpp; home fans at -z, away fans at +z), rows from
    // the front to the back so nearer fans hide farther ones; too small to
    // cast shadows. In sections of kCrowdSection metres along the stand, so
    // the parts out of view are culled whole (a software GL transforms every
    // vertex it is given); empty sections are left out.
    std::vector<engine::Mesh> crowd;
    // The same crowd painted on the slope of each tier (crowd_backdrop.hpp),
    // uv into the sheet of standBackdropSheet: opaque, and a strip over the
    // lower tier's last row to cut out, where the heads stand before the fascia.
    engine::Mesh backdrop, backdropHeads;
};

inline constexpr float kCrowdSection = 16.0f;

StandMeshes standMeshes(StandSide side, const BowlFront& front, const CrowdStyle& crowd);

// The stands' tiers for their painted backdrop; `light` is how the risers are lit.
std::vector<BackdropTier> standTiers(const engine::Color& light);

}  // namespace art
