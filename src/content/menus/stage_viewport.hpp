#pragma once
// Keeps a 3D stage's camera drawn in the part of the window left of a UI
// panel, whatever the window's shape (the canvas scales the panel, so its
// left edge moves against the window's width), or in the whole window
// without a panel; and redraws the stage at its own rate: `framesPerSecond`
// while nobody touches it (the podium turns slowly), every frame while a
// finger or the mouse is down. The menu's frames in between repeat the
// picture on screen when nothing else changed, and cost next to nothing.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace content::menus {

class StageViewport : public engine::Script {
public:
    // After the orbit camera has moved for the frame.
    static constexpr int executionOrder = 100;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RectTransform> panel;  // the stage ends a little under its left edge; none: whole window
    float overlap = 6;                          // window pixels drawn under the panel
    float framesPerSecond = 15;

protected:
    void start() override;
    void lateUpdate() override;

private:
    float sinceRedraw_ = 0;
};

}  // namespace content::menus
