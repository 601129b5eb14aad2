/*
 * Compares the distance between two fingers now and one frame ago, and widens the view when they
 * close in or narrows it when they spread. Other touch counts change nothing but still pass the
 * clamp.
 */
#include "game/cameras/zoom_in_zoom_out.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"

void ZoomInZoomOut::start() { mainCamera = gameObject().get<engine::Camera>(); }

void ZoomInZoomOut::update() {
    using engine::Input;
    // Without a camera on the object there is nothing to zoom.
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    if (Input::touchCount() == 2) {
        const engine::Touch t0 = Input::getTouch(0), t1 = Input::getTouch(1);
        firstTouchPrevPos = t0.position - t0.deltaPosition;
        secondTouchPrevPos = t1.position - t1.deltaPosition;
        touchesPrevPosDifference = glm::length(firstTouchPrevPos - secondTouchPrevPos);
        touchesCurPosDifference = glm::length(t0.position - t1.position);
        // Fingers moving together give 0; moves of (10, 0) and (-10, 0) differ by 20 pixels, a
        // step of 2 degrees.
        zoomModifier = glm::length(t0.deltaPosition - t1.deltaPosition) * zoomModifierSpeed;
        if (touchesPrevPosDifference > touchesCurPosDifference) camera->fieldOfView += zoomModifier;
        else if (touchesPrevPosDifference < touchesCurPosDifference) camera->fieldOfView -= zoomModifier;
    }
    // Runs in every update, so a value set elsewhere is also brought into range.
    camera->fieldOfView = std::clamp(camera->fieldOfView, kMinFieldOfView, kMaxFieldOfView);
}
