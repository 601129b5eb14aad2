#pragma once
// Puts the chase camera straight behind the player's car when the referee
// resets the cars for a kick-off, instead of letting it glide across the
// pitch (through cars and over the goal) from where the goal was scored.
#include "content/sandbox/sandbox_match.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "packages/vehicle/car_camera.hpp"

namespace content::play {

class KickoffCamera : public engine::Script {
public:
    engine::Ref<sandbox::SandboxMatch> match;
    engine::Ref<vehicle::CarCamera> camera;

protected:
    // The reset runs as a delayed call, so it is done by lateUpdate; the
    // snapped place is where the camera rests either way.
    void lateUpdate() override;

private:
    bool waiting_ = false;
};

}  // namespace content::play
