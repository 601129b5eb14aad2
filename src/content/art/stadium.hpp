#pragma once
// The match stadium, visual only: grass with mowing stripes and white lines,
// the ramps at the foot of the walls, advertising boards and faint glass on
// the walls, a two-tier bowl of stands full of spectators, four floodlight
// towers, a goal with a net at each end, a sky and a sun. Everything hangs
// under one root object; nothing has physics (the arena builder adds walls,
// ramps and goal volumes at the same measures, see arena_dimensions.hpp).
// Merged into a few dozen draws.
#include <cstdint>

#include "content/art/arena_dimensions.hpp"
#include "content/art/pitch.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/color.hpp"

namespace art {

enum class TimeOfDay { Day, Evening, Night };

// The lowest quality levels that draw the glass panes (their frames always
// show) and the grass's grain (its stripes always show).
inline constexpr int kGlassQuality = 3;
inline constexpr int kGrassGrainQuality = 3;
// The stands' structure, mostly behind the crowd, takes shadows from High up.
inline constexpr int kStandShadowQuality = 3;
// The fans themselves from High up; below, the crowd is a painted backdrop.
inline constexpr int kCrowdFansQuality = 3;

struct StadiumOptions {
    engine::ParentRef parent;                       // where the root goes (scene root by default)
    float pitchLength = arena::kPitchLength;        // along z, metres; goals at z = ±length/2
    float pitchWidth = arena::kPitchWidth;          // along x, metres
    TimeOfDay time = TimeOfDay::Day;                // sky, sun and how much the lamps glow
    engine::Color homeColor = engine::Color::hex(0xE0342C);  // fans at the -z end and their flags
    engine::Color awayColor = engine::Color::hex(0x2A6BE0);  // fans at the +z end
    // The stands and their crowd fill much of a view, and a software GL pays
    // per pixel: low quality levels can thin the crowd or leave both out.
    bool stands = true;
    float crowdDensity = 0.85f;                     // share of seats taken, 0..1 (0: no crowd draws)
    std::uint32_t seed = 7;                         // which seats, which shirts
    TurfColors turf;                                // grass stripes, run-off, land, goal floors
    engine::Color standColor = engine::Color::white();  // tints the stands' concrete, seats and roofs
    int firstAdvert = 0;                            // which advert the boards start with
    bool goals = true;                              // goal frames and nets at both ends
    bool glass = true;                              // clear walls up to the arena's roof height
    bool sky = true;                                // an Atmosphere for the scene's sky and fog
    bool sun = true;                                // a directional light (casts the shadows)
};

// The objects made, all owned by the scene.
struct StadiumObjects {
    engine::GameObject* root = nullptr;       // "Stadium"
    engine::GameObject* sun = nullptr;        // "Sun", when asked for
    engine::GameObject* sky = nullptr;        // "Sky" with the Atmosphere, when asked for
    engine::GameObject* goalSouth = nullptr;  // "Goal South" at z = -length/2, mouth facing +z
    engine::GameObject* goalNorth = nullptr;  // "Goal North" at z = +length/2, mouth facing -z
};

StadiumObjects buildStadium(engine::Scene& scene, const StadiumOptions& options = {});

}  // namespace art
