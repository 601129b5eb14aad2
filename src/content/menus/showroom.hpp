#pragma once
// The 3D stage of the vehicle shop and the side scene: a studio floor that
// fades into a dark sky, a lit podium turning slowly, and a camera that the
// player orbits by dragging (OrbitCam, pitch kept above the floor). Cars are
// placed on the podium's `stand`, standing on its top.
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"

namespace content::menus {

struct ShowroomOptions {
    // The part of the window the stage is drawn in; the rest shows the sky
    // behind the menu's panels.
    engine::ViewportRect viewport;
    float distance = 10.5f;   // camera to the podium's centre, metres
    float yaw = 215;         // degrees; 180 looks at a car's nose
    float pitch = 16;
};

struct Showroom {
    engine::GameObject& camera;
    engine::GameObject& podium;  // turns slowly
    engine::GameObject& stand;   // child of the podium, at its top: cars go here
};

Showroom buildShowroom(engine::Scene& scene, const ShowroomOptions& options = {});

// A car model for display: no physics, standing on `parent` (the stand).
engine::GameObject& displayCar(engine::Scene& scene, engine::GameObject& parent, int vehicleNumber,
                               const std::string& name, bool active);

}  // namespace content::menus
