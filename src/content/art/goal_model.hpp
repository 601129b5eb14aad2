#pragma once
// A goal: white posts and crossbar, a back frame, a translucent net and low
// boards in the team's colour round the net box. Local frame: origin on the
// ground at the middle of the goal line, the mouth facing +z (towards the
// pitch), the net box behind it towards -z. Sizes from arena_dimensions.hpp.
#include <memory>
#include <string>

#include "content/art/pitch.hpp"
#include "engine/core/scene.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace art {

// The white posts and crossbar.
engine::Mesh goalPostsMesh();
// The back frame, the grass inside and the team boards (vertex colours).
engine::Mesh goalFrameMesh(const engine::Color& teamColor, const engine::Color& floorColor = TurfColors{}.goalFloor);
// The net's panels (roof, back, sides); uv in net cells for a repeating texture.
engine::Mesh goalNetMesh();
// One net cell: white cords round a clear middle, for Repeat wrapping.
inline constexpr int kNetCellSize = 32;
engine::ImageData netCellImage(int size = kNetCellSize);

// Makes "Goal <name>" under parent at the position (on its goal line) with
// the mouth turned by yawDegrees from +z; children "Posts", "Frame" and "Net".
engine::GameObject& buildGoal(engine::Scene& scene, engine::ParentRef parent, const std::string& name,
                              const engine::Vec3& position, float yawDegrees, const engine::Color& teamColor,
                              const engine::Color& floorColor = TurfColors{}.goalFloor);

// Scales a goal made by buildGoal to a mouth of width x height metres (the
// net box keeps its depth), for goal volumes of other measures.
void fitGoalToMouth(engine::GameObject& goal, float width, float height);

}  // namespace art
