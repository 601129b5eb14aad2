#pragma once
// A two-finger pinch changes the camera's field of view, which always stays
// within 45 to 70 degrees.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/render/camera.hpp"

class ZoomInZoomOut : public engine::Script {
public:
    static constexpr float kMinFieldOfView = 45;
    static constexpr float kMaxFieldOfView = 70;

    engine::Ref<engine::Camera> mainCamera;        // the camera on this object, fetched at start
    float touchesPrevPosDifference = 0;            // pixels between the touches one frame ago
    float touchesCurPosDifference = 0;             // pixels between them now
    float zoomModifier = 0;                        // this frame's field-of-view step, degrees
    engine::Vec2 firstTouchPrevPos{0, 0};
    engine::Vec2 secondTouchPrevPos{0, 0};
    float zoomModifierSpeed = 0.1f;                // degrees per pixel of relative finger movement

protected:
    void start() override;
    void update() override;
};
