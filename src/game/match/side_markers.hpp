#pragma once
// A small marker over each computer car, so the player tells team-mates
// from opponents at a glance (the builder gives each car the marker of its
// side). A marker follows its car on screen and hides while the car is out
// of the level, behind the camera or off screen.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace match {

class SideMarkers : public engine::Script {
public:
    struct Marker {
        engine::Ref<engine::GameObject> car;
        engine::Ref<engine::RectTransform> marker;  // its parent fills the screen
    };

    engine::Ref<engine::Camera> camera;  // null: the main camera
    std::vector<Marker> markers;
    float height = 2.2f;  // metres above the car's origin

protected:
    // After the cameras have moved for the frame.
    void lateUpdate() override;
};

// Moves `element` so that its pivot lies on a window point (pixels, y down),
// inside whatever rectangle its parent has. False when the point cannot be
// mapped (no canvas above it).
bool placeAtScreenPoint(engine::RectTransform& element, engine::Vec2 screenPoint);

}  // namespace match
