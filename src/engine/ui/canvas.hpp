#pragma once
// The root of a UI tree. Its object also carries the RectTransform that is
// the canvas's rectangle; UI objects belong on layer 5 (kUILayer).
//
// Canvas units: screen-space canvases are laid out in reference pixels and
// scaled to the window: with ScaleWithScreenSize the scale is
// 2^lerp(log2(w / 1280), log2(h / 720), matchWidthOrHeight), so a 1280x720
// window shows the canvas 1:1 and a 2560x1440 one at 2x. A world-space canvas
// is a flat rectangle in the scene: one canvas unit is one unit of its
// object's local space (give the object a small scale, e.g. 0.01).
//
// Canvas space is the local space of the canvas's RectTransform: origin at
// its pivot, x right, y down.
//
// Drawing order: world canvases first, then camera canvases, then overlays;
// within each, lower sortingOrder first, and on equal order the canvas that
// came into the scene first. Inside a canvas, children draw after (over)
// their parent and later siblings over earlier ones. A nested Canvas is part
// of its root canvas.
#include <cstdint>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/ui_batch.hpp"

namespace engine {

class CanvasRegistry;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas& o);
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // ScreenSpaceCamera: the canvas covers this camera's viewport (the whole
    // window when empty). WorldSpace: the camera that looks at it (the main
    // camera when empty).
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    bool enabled = true;
    // The keyboard/controller focus may land on its selectables. Off for a
    // driving HUD, whose arrow keys and Space steer and boost the car, and
    // for adverts, which must not be clicked by a stray Enter.
    bool navigation = true;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 match width, 1 match height
    float constantScaleFactor = 1;    // ConstantPixelSize

    // Screen pixels per canvas unit (screen-space canvases; 1 for world ones).
    float scaleFactor() const;
    // The window part a screen-space canvas covers, in pixels.
    UiRect screenArea() const;
    // Canvas size in canvas units (world canvases: their RectTransform's sizeDelta).
    Vec2 size() const;
    // The camera for hit tests and point conversion: null for overlays.
    const Camera* eventCamera() const;

    bool isRootCanvas() const;
    bool isActiveAndEnabled() const;
    // Canvas space <-> window pixels. False when the point cannot be mapped
    // (a world canvas without a camera, behind it, or seen edge-on).
    bool canvasToScreen(Vec2 canvasPoint, Vec2& screenPoint) const;
    bool screenToCanvas(Vec2 screenPoint, Vec2& canvasPoint) const;

    // Order in which canvases came into the scene (drawing tie-break).
    std::uint64_t arrival() const { return arrival_; }

    void onRegistered() override;
    void onOwnerActivated() override;
    void onOwnerDeactivated() override;
    void onOwnerDestroyed() override;

private:
    void leave();
    Vec2 pivotOffset() const;  // canvas-space origin relative to the top-left corner
    const Camera* viewCamera() const;

    bool listed_ = false;
    std::weak_ptr<CanvasRegistry> registry_;
    std::uint64_t arrival_ = 0;
};

}  // namespace engine
