#pragma once
// The two sides' colours, shared by the cars, the stands and the HUD.
#include "content/sandbox/sandbox_match.hpp"
#include "engine/render/color.hpp"

namespace content::play {

inline constexpr engine::Color kBlue = engine::Color::hex(0x2F6FE0);
inline constexpr engine::Color kOrange = engine::Color::hex(0xF08A24);

inline engine::Color teamColor(sandbox::Team team) { return team == sandbox::Team::Blue ? kBlue : kOrange; }

}  // namespace content::play
