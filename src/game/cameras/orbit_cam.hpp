#pragma once
// Orbits a target at a fixed distance; a drag of pointer button 0 gives it
// an angular velocity that then dies away. Runs late in the frame so that it
// sees the target's final position.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"
#include "engine/core/transform.hpp"

class OrbitCam : public engine::Script {
public:
    engine::Ref<engine::Transform> target;  // the point orbited
    float distance = 5;                     // orbit radius, world units
    float xSpeed = 120;                     // drag gain for yaw
    float ySpeed = 120;                     // drag gain for pitch
    float yMinLimit = -20;                  // lowest pitch, degrees
    float yMaxLimit = 80;                   // highest pitch, degrees
    float distanceMin = 0.5f;               // carried; nothing reads it
    float distanceMax = 15;                 // carried; nothing reads it
    float smoothTime = 2;                   // decay rate of the angular velocity, per second
    float rotationYAxis = 0;                // current yaw, degrees (never wrapped)
    float rotationXAxis = 0;                // current pitch, degrees
    float velocityX = 0;                    // yaw change per frame, degrees
    float velocityY = 0;                    // pitch change per frame (positive lowers rotationXAxis)

    // Wraps at most once each way (below -360 up, then above 360 down), then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

protected:
    void start() override;
    void lateUpdate() override;
};
