#pragma once
// The arena props, each a small object tree with its script wired: a pole
// that rises out of the ground once the player's car reaches it, a sign
// hung on a chain that breaks under a blow, a pulsing ball, a blimp that
// circles a centre, a strip of lamps blinking in two groups, a four-lamp
// siren and three arrows lit in turn toward a goal. Meshes and materials
// are made once per process and shared. None has a solid collider where a
// ball or a car can meet it, except the chained sign, which is placed out
// of the ball's reach.
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/render/color.hpp"

namespace arena {
class AnimationSet;
class BackLightsEffect;
class DirectionArrowAnim;
class RotateAround;
class ScalingObject;
class SirenScript;
}  // namespace arena

namespace content::props {

// A striped bollard sunk in the ground at `at`; its trigger (3 m across) is
// the pole's object, tagged "pole". Its animator rises on "goUp" and sinks
// back while "goBack" is set.
arena::AnimationSet& risingPole(engine::GameObject& parent, const engine::Vec3& at);

// A sign board hanging from a ball joint at `hook` (world), with ChainBreak
// on the board; the joint gives way above breakForce newtons.
engine::GameObject& chainedSign(engine::GameObject& parent, const engine::Vec3& hook, float breakForce,
                                const engine::Color& board);

// A ball that pulses between its size and 1.2 times it.
arena::ScalingObject& pulsingBall(engine::GameObject& parent, const engine::Vec3& at, float radius, const engine::Color& color);

// A blimp at `at` that turns to face `centre` and circles it at 20 × speedMod degrees a second.
arena::RotateAround& circlingBlimp(engine::GameObject& parent, engine::GameObject& centre, const engine::Vec3& at,
                                   float speedMod);

// Point lamps at `points` (local to parent), the even ones in the first
// group, the odd ones in the second, blinking in turn.
arena::BackLightsEffect& blinkingLamps(engine::GameObject& parent, const std::vector<engine::Vec3>& points,
                                       const engine::Color& first, const engine::Color& second, float frequency);

// Four lamps in a row along x at `at` (local to parent), red and blue.
arena::SirenScript& siren(engine::GameObject& parent, const engine::Vec3& at);

// Three chevrons flat on the ground in front of `goal` (a goal mouth, +z
// into the pitch), pointing into the net.
arena::DirectionArrowAnim& goalArrows(engine::GameObject& parent, const engine::Transform& goal);

}  // namespace content::props
