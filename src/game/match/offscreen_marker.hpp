#pragma once
// The ball's off-screen marker: while the ball is out of view, an arrow at
// the edge of the screen points the way to it (also when it is behind the
// camera); while the ball is in view the arrow hides. The script sits on the
// flow manager's `offscreenObj`, which the goals and the results hide.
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

class OffscreenMarker : public engine::Script {
public:
    engine::Ref<engine::Camera> camera;                   // null: the main camera
    std::vector<engine::Ref<engine::GameObject>> balls;   // the first active one is marked
    engine::Ref<engine::RectTransform> arrow;             // drawn pointing right; its parent fills the screen
    float edgeMargin = 60;  // canvas units from the screen's edge to the arrow's centre

    bool pointing() const;
    // Which way the arrow points, in degrees counter-clockwise from the
    // screen's right (0 right, 90 up).
    float angle() const { return angle_; }

protected:
    void lateUpdate() override;

private:
    float angle_ = 0;
};

}  // namespace match
