#pragma once
// A view into the scene from its object's pose, looking along the object's
// forward (+z) with its up (+y). Several cameras render in order of depth
// (lower first); a later one draws over what earlier ones left, so a
// full-screen camera with a clearing background takes over the whole view.
//
// Screen points are window pixels with the origin at the top-left corner,
// x right, y down (the same as UiBatch and SDL's mouse positions).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/render_registry.hpp"

namespace engine {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

// A part of the window in fractions 0..1, origin top-left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

struct ViewRay {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class RenderTexture;

class Camera : public RenderComponent {
public:
    Camera() : RenderComponent(RenderKind::Camera) {}
    Camera(const Camera&) = default;

    float fieldOfView = 60;   // vertical, degrees
    float nearClip = 0.3f;    // metres
    float farClip = 1000;     // metres
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in metres
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor = Color::hex(0x314D79);
    float depth = 0;
    ViewportRect viewport;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: draws objects of layer n
    // Set: the camera draws into this texture (whole, its own aspect; the
    // viewport is not used) and only when asked, never into the window.
    std::shared_ptr<RenderTexture> targetTexture;
    // A window camera whose view changes only when requestRender() says so (a
    // slowly turning showroom redrawn at its own rate): frames in between may
    // repeat the picture on screen when nothing else changed. Every frame that
    // is drawn still draws it as it is now.
    bool redrawnOnRequest = false;
    // Renders into targetTexture at the next rendered frame, before the window's
    // cameras (headless: nothing happens, the texture keeps its placeholder).
    // For a window camera that is redrawnOnRequest: its view is new at the next frame.
    void requestRender() { renderRequested_ = true; }
    bool renderRequested() const { return renderRequested_; }
    void clearRenderRequest() const { renderRequested_ = false; }

    // Window pixels covered by viewport.
    struct PixelRect {
        int x = 0, y = 0, width = 1, height = 1;
    };
    PixelRect pixelRect() const;  // from Screen::width() x Screen::height()
    float aspect() const;

    // GL eye space: the inverse of the world pose, then z turned over (GL looks down -z).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;  // for aspect()
    Mat4 projectionMatrix(float aspect) const;

    // x, y in window pixels; z the distance in metres in front of the camera
    // (negative: behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // (x, y) pixels and z metres in front of the camera -> world point.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    ViewRay screenPointToRay(const Vec2& pixel) const;

    // The first active, enabled camera tagged "MainCamera"; null if none.
    static Camera* main();
    // Active, enabled cameras in render order (by depth; equal depths in no set order).
    static std::vector<Camera*> allCameras();

private:
    mutable bool renderRequested_ = false;
};

// View matrix for a world pose (used by the camera and the sun's shadow view).
Mat4 viewMatrixFor(const Mat4& cameraWorld);

}  // namespace engine
