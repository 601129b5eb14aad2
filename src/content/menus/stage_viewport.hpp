#pragma once
// Keeps a 3D stage's camera drawn in the part of the window left of a UI
// panel, whatever the window's shape: the canvas scales the panel, so its
// left edge moves against the window's width.
#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace content::menus {

class StageViewport : public engine::Script {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RectTransform> panel;  // the stage ends a little under its left edge
    float overlap = 6;                          // window pixels drawn under the panel

protected:
    void lateUpdate() override;
};

}  // namespace content::menus
