#pragma once
// The UI's draws in fewer runs. Each change of texture costs a software
// rasterizer about as much as a small panel's pixels, and a HUD alternates
// between its panel, font and icon pictures. A draw joins an earlier run of
// the same texture and clip when nothing drawn between them overlaps it:
// blending then gives every pixel the same colour, since draws that share a
// pixel keep their order.
#include <cstdint>
#include <vector>

#include "engine/render/ui_batch.hpp"

namespace engine {

// Fills `runs` (commands into `indices`) with the batch's draws so merged;
// `indices` gets the batch's indices in the new order.
void mergeUiDraws(const UiBatch& batch, std::vector<std::uint32_t>& indices, std::vector<UiBatch::Command>& runs);

}  // namespace engine
