#pragma once
// The arena's measures, shared by the art and whoever builds the playing
// volumes, so the painted lines, the ramps, the goal frames and the physics
// agree. They are the football sandbox's (src/content/sandbox/sandbox.hpp):
// walls round a 60 m x 40 m floor with the corners cut off, a low ramp along
// the foot of each wall, a roof, and a goal mouth in each end wall.
// Metres; world y up, pitch centred on the origin, goals at the two ends of z.
namespace art::arena {

// The floor inside the walls.
inline constexpr float kPitchLength = 60;  // along z, goal line to goal line
inline constexpr float kPitchWidth = 40;   // along x
inline constexpr float kHalfLength = kPitchLength / 2;
inline constexpr float kHalfWidth = kPitchWidth / 2;
inline constexpr float kWallHeight = 12;   // the arena's (invisible) roof
inline constexpr float kCornerCut = 5;     // along each wall: the corners are cut off at 45 degrees
inline constexpr float kRampWidth = 2.5f;  // the slope at the foot of the walls (not across the goal mouths)
inline constexpr float kRampHeight = 0.6f;
// Beside each goal mouth an end ramp slopes down to the floor over this run
// along the wall, instead of ending in a step a car could beach its nose on.
inline constexpr float kRampEndRun = 2.5f;

// Goal mouth in each end wall (z = ±kHalfLength), the net box behind it.
inline constexpr float kGoalWidth = 10;   // between the posts' inner faces
inline constexpr float kGoalHeight = 5;   // floor to the crossbar's underside
inline constexpr float kGoalDepth = 3;    // goal line to the back of the net
inline constexpr float kPostRadius = 0.12f;

// Advertising boards on the walls, standing on the ramps' top edge.
inline constexpr float kBoardHeight = 1.0f;
inline constexpr float kBoardThickness = 0.3f;

// Painted markings on the flat floor, which ends where the ramps begin.
inline constexpr float kLineWidth = 0.15f;
inline constexpr float kLineHeight = 0.012f;  // above the grass, clear of depth fighting
inline constexpr float kCentreCircleRadius = 5;
inline constexpr float kPenaltyBoxWidth = 24;  // along x
inline constexpr float kPenaltyBoxDepth = 8;   // from the end line
inline constexpr float kGoalBoxWidth = 16;
inline constexpr float kGoalBoxDepth = 3;
inline constexpr float kPenaltySpotDistance = 6;  // from the end line
inline constexpr float kPenaltyArcRadius = 4.5f;
inline constexpr float kCornerArcRadius = 1;

// The ball the art and the playing volumes are made for.
inline constexpr float kBallRadius = 0.5f;

}  // namespace art::arena

namespace art {

// The floor plan of an arena: half sizes inside the walls, with the goal
// mouths, ramps and cut corners above (a stadium may be made larger or smaller).
struct ArenaShape {
    float halfLength = arena::kHalfLength;
    float halfWidth = arena::kHalfWidth;
    float goalHalfWidth = arena::kGoalWidth / 2;
    float rampWidth = arena::kRampWidth;
    float rampHeight = arena::kRampHeight;
    float rampEndRun = arena::kRampEndRun;
    float cornerCut = arena::kCornerCut;
};

}  // namespace art
