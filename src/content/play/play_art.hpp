#pragma once
// Dresses a sandbox built without its own visuals: the art stadium round the
// pitch (its goals fitted to the sandbox's goal mouths), grass on the ramps
// at the foot of the walls, the football on the ball, and a car model in its
// team's colour on every car, wheels and boost flame following the physics.
#include "content/art/car_models.hpp"
#include "content/art/stadium.hpp"
#include "content/sandbox/sandbox_match.hpp"

namespace engine {
class Scene;
}

namespace content::play {

struct PlayArtOptions {
    art::TimeOfDay time = art::TimeOfDay::Day;
    float carScale = 0.9f;  // the art cars are longer than the physics chassis
};

// A car model on a car object, wheels and boost flame following its
// controller; the model is scaled by `scale` about the car's origin.
void dressCar(engine::Scene& scene, engine::GameObject& car, const art::CarModel& model, float scale = 0.9f);

art::StadiumObjects dressSandbox(engine::Scene& scene, sandbox::SandboxMatch& match, const PlayArtOptions& options = {});

}  // namespace content::play
