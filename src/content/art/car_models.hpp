#pragma once
// The five player cars (vehicle 1..5) as low-poly, flat-shaded models made
// of merged parts, and the same cars in a team colour for computer drivers.
//
// Model frame: metres, x right, y up, z forward; the origin is the chassis
// centre, which sits kChassisHeight above the ground when the car stands on
// its wheels (the vehicle package's chassis centre: a model placed at the
// car body's origin + (0, kChassisHeight, 0) stands on the ground). Bodies
// are about 2 m wide, 4.2 m long and 1.3 m high (the off-roader and the
// pickup a little taller). Wheels are separate meshes so a car can spin and
// steer them; each model says where its hubs are and how big its wheels are.
#include <array>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace art {

inline constexpr int kVehicleCount = 5;
inline constexpr float kChassisHeight = 0.6f;  // model origin above the ground at rest

enum WheelIndex { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

struct CarModel {
    int vehicle = 1;          // 1..5
    std::string name;         // "Coupe", "Off-roader", "Racer", "Pickup", "Wedge"
    engine::Color paint;      // the main body colour
    // Shared meshes; the materials are fresh per model (safe to change).
    std::shared_ptr<const engine::Mesh> body;    // painted body, glass and trim, vertex colours
    std::shared_ptr<const engine::Mesh> lamps;   // head and tail lamps, drawn unlit so they glow
    std::shared_ptr<const engine::Mesh> wheel;   // one wheel: hub at its origin, axle along x
    std::shared_ptr<const engine::Mesh> farWheel;  // the same wheel coarser, for far off
    std::shared_ptr<engine::Material> bodyMaterial, lampMaterial, wheelMaterial;
    std::array<engine::Vec3, 4> wheelPositions{};  // hub centres at rest, by WheelIndex
    float wheelRadius = 0.36f;
    float wheelWidth = 0.34f;
    engine::Vec3 boostNozzle{0, 0, -2.1f};  // where the boost flame leaves the car (towards -z)
};

// Models of one look (vehicle and colour) share their meshes while any of
// them is alive; each call gives fresh materials.
// Vehicle 1..5 in its own colours; other numbers are clamped into range.
CarModel carModel(int vehicle);
// The same shape in a team colour (body paint; trims follow it).
CarModel carModel(int vehicle, const engine::Color& teamColor);

// Objects of a car model made in the scene under options.parent:
// root "<name> model" with "Body", "Lamps" and four "Wheel FL/FR/RL/RR"
// children at their hubs. The scene owns the objects.
struct CarObjects {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    std::array<engine::GameObject*, 4> wheels{};
};
CarObjects buildCarObjects(engine::Scene& scene, const CarModel& model, const engine::CreateOptions& options = {});

}  // namespace art
