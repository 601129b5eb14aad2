#pragma once
// A free keyboard-and-mouse camera: the arrow keys move it along the world
// axes, the scroll wheel dollies it up and forward, a drag of pointer button
// 0 looks around.
#include "engine/core/script.hpp"

class CameraMovement : public engine::Script {
public:
    float speed = 2;       // arrow-key speed, units per second
    float zoomSpeed = 2;   // units per scroll-wheel axis unit
    float minX = -360;     // carried; nothing reads it
    float maxX = 360;      // carried; nothing reads it
    float minY = -45;      // lowest accumulated pitch, degrees
    float maxY = 45;       // highest accumulated pitch, degrees
    float sensX = 100;     // yaw, degrees per second per axis unit
    float sensY = 100;     // pitch, degrees per second per axis unit
    float rotationY = 0;   // accumulated pitch
    float rotationX = 0;   // accumulated yaw (not clamped)

protected:
    void update() override;
};
