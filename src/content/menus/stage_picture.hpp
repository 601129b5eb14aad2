#pragma once
// Shows a 3D stage (the shop's and the side scene's showroom) in the part of
// the window left of a UI panel, or in the whole window without one.
//
// Where the renderer draws a camera as it would a texture (full resolution,
// no anti-aliasing) the stage is rendered into a texture of the stage's
// pixel size, shown by `picture` under the menu, and drawn again only at
// `framesPerSecond` (every frame while a finger or the mouse is down): the
// podium turns slowly, so the menu's frames in between repeat the picture
// and cost almost nothing. At other quality levels the camera draws straight
// into its part of the window, as the match's cameras do.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Camera;
class RawImage;
class RectTransform;
class RenderTexture;
}  // namespace engine

namespace content::menus {

class StagePicture : public engine::Script {
public:
    // After the orbit camera has moved for the frame.
    static constexpr int executionOrder = 100;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RawImage> picture;     // the canvas's first child: under every other part
    engine::Ref<engine::RectTransform> panel;  // the stage ends a little under its left edge; none: whole window
    float overlap = 6;                          // window pixels drawn under the panel
    float framesPerSecond = 20;

    // Whether the stage goes through the texture now.
    bool throughTexture() const { return target_ != nullptr; }

protected:
    void lateUpdate() override;

private:
    std::shared_ptr<engine::RenderTexture> target_;
    float sinceRender_ = 0;
};

}  // namespace content::menus
