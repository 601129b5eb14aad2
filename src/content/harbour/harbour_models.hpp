#pragma once
// The harbour's moving things as low-poly meshes, made once per process and
// shared by every copy: a town car and its axle, the tram, three boat
// sizes, a walker and a gull. White where a material's colour tints them.
#include <memory>

#include "engine/render/mesh.hpp"

namespace content::harbour {

using MeshPtr = std::shared_ptr<const engine::Mesh>;

MeshPtr carBody();   // 1.8 m × 4.2 m, origin on the ground under its middle, nose to +z
MeshPtr carAxle();   // two wheels on an axle along x, centred on the axle
MeshPtr tram();      // 16 m long along z, 2.6 m wide
enum class BoatSize { Small, Medium, Large };
MeshPtr boat(BoatSize size);  // origin at the waterline, bow to +z
MeshPtr walker();    // 1.75 m tall, origin at the feet
MeshPtr gull();

}  // namespace content::harbour
