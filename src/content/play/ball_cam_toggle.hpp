#pragma once
// Switches the chase camera between looking along the car and looking at the
// ball: the C key or the on-screen "BALL CAM" button. The button's face
// lights up while the ball cam is on.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/input/key_code.hpp"
#include "engine/ui/graphic.hpp"
#include "packages/vehicle/car_camera.hpp"

namespace content::play {

class BallCamToggle : public engine::Script {
public:
    engine::Ref<vehicle::CarCamera> camera;
    engine::Ref<engine::Graphic> indicator;  // tinted while on
    engine::KeyCode key = engine::KeyCode::C;

    void toggle();

protected:
    void start() override { show(); }
    void update() override;

private:
    void show();
};

}  // namespace content::play
