/*
 * Splits the view between a turning pivot and a zoom point that the camera chases. The scroll
 * wheel and the reset move the point, never the camera itself, so both end in the same glide.
 */
#include "game/cameras/camera_rig.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/cameras/drag_gate.hpp"

void CameraRig::start() {
    defaultRot = transform().rotation();
    engine::CreateOptions o;
    // As a child of the pivot, the point swings round with it, and the camera follows.
    o.parent = transform();
    engine::GameObject& point = gameObject().scene().create("pos_new", o);
    if (cam) point.transform().setPositionAndRotation(cam->transform().position(), cam->transform().rotation());
    pos_new = point;
    defaultPos = point.transform().position();
}

void CameraRig::update() {
    using engine::Input;
    const float scroll = Input::getAxis("Mouse ScrollWheel");
    if (pos_new && scroll != 0) {
        engine::Transform& p = pos_new->transform();
        p.setPosition(p.position() + p.forward() * (scroll * 6));
    }
    if (cam && pos_new) {
        // At 60 frames per second the factor is 3 / 60 * 0.2, so about 1% of the gap closes per
        // frame.
        pos_old = engine::lerp(cam->transform().position(), pos_new->transform().position(),
                               zoomSens * engine::Time::deltaTime() * 0.2f);
        cam->transform().setPosition(pos_old);
    }
    if (DragGate::pass(m_UILockInstigator)) {
        // Yaw about the world's up and pitch about the pivot's own right axis keep the horizon
        // from tilting.
        transform().rotate(engine::kUp, Input::getAxis("Mouse X") * rotSens, engine::Space::World);
        transform().rotate(-engine::kRight, Input::getAxis("Mouse Y") * rotSens, engine::Space::Self);
    }
}

void CameraRig::onDisable() { DragGate::release(m_UILockInstigator); }

void CameraRig::ResetTransform() {
    // The rotation goes first: turning the pivot afterwards would carry the point away from
    // defaultPos.
    transform().setRotation(defaultRot);
    if (pos_new) pos_new->transform().setPosition(defaultPos);
}
