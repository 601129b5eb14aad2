#include "content/play/wheel_follower.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/renderer.hpp"

namespace content::play {

void WheelFollower::lateUpdate() {
    if (!engine::Renderer::framesDrawn()) return;  // nothing is drawn: nothing to move
    vehicle::CarController* c = car.get();
    if (!c || !c->physics()) return;
    const engine::Transform& body = c->transform();
    const engine::Quat toBody = glm::inverse(body.rotation());
    for (int i = 0; i < kWheels; ++i) {
        engine::Transform* w = wheels[std::size_t(i)].get();
        if (!w) continue;
        const vehicle::WheelPose pose = c->wheelPose(i);
        engine::Transform* model = w->parent();
        // The hub's height over the car's origin: the wheel radius at rest on flat ground.
        const float travel = body.inverseTransformPoint(pose.position).y - c->tuning.wheelRadius;
        const float scale = model ? model->localScale().y : 1.0f;
        w->setLocalPosition(restHubs[std::size_t(i)] + engine::Vec3(0, travel / (scale > 0 ? scale : 1.0f), 0));
        // The model's root turns with the car, so its wheels take the car-relative turn.
        const engine::Quat relative = toBody * pose.rotation;
        w->setLocalRotation(model ? glm::inverse(model->localRotation()) * relative : relative);
    }
}

}  // namespace content::play
