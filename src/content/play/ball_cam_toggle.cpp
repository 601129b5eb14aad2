/*
 * The camera's own ballCam flag is the only state: the key flips it through toggle(), and show()
 * recolours the indicator from it at start and after each flip.
 */
#include "content/play/ball_cam_toggle.hpp"

#include "engine/input/input.hpp"

namespace content::play {

void BallCamToggle::update() {
    if (engine::Input::getKeyDown(key)) toggle();
}

void BallCamToggle::toggle() {
    if (!camera) return;
    camera->ballCam = !camera->ballCam;
    show();
}

void BallCamToggle::show() {
    if (!indicator) return;
    // A missing camera shows as off.
    const bool on = camera && camera->ballCam;
    indicator->color = on ? engine::Color(0.95f, 0.7f, 0.15f, 0.9f) : engine::Color(0.05f, 0.07f, 0.1f, 0.6f);
}

}  // namespace content::play
