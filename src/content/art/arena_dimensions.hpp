#pragma once
// The arena's measures, shared by the art and whoever builds the playing
// volumes, so the painted lines, the goal frames and the physics agree.
// Metres; world y up, pitch centred on the origin, goals at the two ends of z.
namespace art::arena {

// The playing surface, to the inside of the boards.
inline constexpr float kPitchLength = 60;  // along z, goal line to goal line
inline constexpr float kPitchWidth = 40;   // along x
inline constexpr float kHalfLength = kPitchLength / 2;
inline constexpr float kHalfWidth = kPitchWidth / 2;

// Goal mouth on each goal line (z = ±kHalfLength), the net box behind it.
inline constexpr float kGoalWidth = 12;   // between the posts' inner faces
inline constexpr float kGoalHeight = 4;   // ground to the crossbar's underside
inline constexpr float kGoalDepth = 3;    // goal line to the back of the net
inline constexpr float kPostRadius = 0.12f;

// The boards round the pitch (visual; the walls that stop the ball belong to the arena builder).
inline constexpr float kBoardHeight = 1.1f;
inline constexpr float kBoardThickness = 0.3f;

// Painted markings.
inline constexpr float kLineWidth = 0.15f;
inline constexpr float kLineHeight = 0.012f;  // above the grass, clear of depth fighting
inline constexpr float kCentreCircleRadius = 6;
inline constexpr float kPenaltyBoxWidth = 26;  // along x
inline constexpr float kPenaltyBoxDepth = 9;   // from the goal line
inline constexpr float kGoalBoxWidth = 18;
inline constexpr float kGoalBoxDepth = 3.5f;
inline constexpr float kPenaltySpotDistance = 7;  // from the goal line
inline constexpr float kCornerArcRadius = 1;

// The ball the art and the playing volumes are made for.
inline constexpr float kBallRadius = 0.5f;

}  // namespace art::arena
