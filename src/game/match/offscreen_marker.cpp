/*
 * Aims an arrow at the first active ball when the camera cannot see it. Each drawn frame
 * lateUpdate() projects the ball to window pixels and tests it against the camera's rectangle; if
 * it lies outside, a ray from the rectangle's centre gives the arrow's place and angle.
 * placeAtScreenPoint() turns that pixel into the parent's coordinates, and its result decides
 * whether the arrow shows. Window y grows downwards, which is why y changes sign in several steps.
 */
#include "game/match/offscreen_marker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/match/side_markers.hpp"
#include "engine/render/renderer.hpp"

namespace match {

namespace {

constexpr float kDegrees = 57.2957795f;

}  // namespace

bool OffscreenMarker::pointing() const {
    const engine::RectTransform* a = arrow.get();
    return a && a->gameObject().activeSelf();
}

void OffscreenMarker::lateUpdate() {
    if (!engine::Renderer::framesDrawn()) return;  // nothing is drawn: nothing to move
    engine::RectTransform* a = arrow.get();
    if (!a) return;
    const engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    const engine::GameObject* ball = nullptr;
    for (const auto& b : balls)
        if (b && b->activeInHierarchy()) {
            ball = b.get();
            break;
        }
    bool show = false;
    if (cam && ball) {
        const engine::Camera::PixelRect r = cam->pixelRect();
        const engine::Vec3 world = ball->transform().position();
        const engine::Vec3 p = cam->worldToScreenPoint(world);
        const engine::Vec2 lo(float(r.x), float(r.y)), hi(float(r.x + r.width), float(r.y + r.height));
        // The depth test is needed besides the rectangle, because a point behind the camera can
        // still project to a pixel inside it.
        const bool inView = p.z > cam->nearClip && p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
        if (!inView) {
            const engine::Vec2 centre = (lo + hi) * 0.5f;
            engine::Vec2 d;
            if (p.z > cam->nearClip) {
                d = engine::Vec2(p.x, p.y) - centre;
            } else {
                // Behind the camera the projection mirrors: take the way in the camera's own frame.
                const engine::Vec3 local =
                    cam->transform().inverseTransformDirection(world - cam->transform().position());
                // The camera's own y points up while `d` is in window directions, hence the minus
                // sign.
                d = engine::Vec2(local.x, -local.y);
                if (glm::length(d) < 1e-4f) d = {0, 1};  // straight behind: point down, back past the car
            }
            // Where the ray from the centre leaves the screen, inset by the margin.
            const engine::RectTransform* parent = a->parentRect();
            const engine::Canvas* canvas = parent ? parent->canvas() : nullptr;
            // The margin is in canvas units but the sums here are in pixels: 60 units at a scale
            // of 1.5 make an inset of 90 pixels.
            const float inset = edgeMargin * (canvas ? canvas->scaleFactor() : 1);
            // At least one pixel is kept on each axis, so a margin larger than half the window
            // cannot turn the box inside out.
            const engine::Vec2 half = glm::max((hi - lo) * 0.5f - engine::Vec2(inset), engine::Vec2(1));
            // The edge reached first wins. With half = (900, 480) and d = (1800, 480) the factors
            // are 0.5 and 1, so the arrow sits at (900, 240) from the centre, on the right edge.
            // An axis on which `d` hardly moves gets 1e9, which leaves the choice to the other
            // one.
            const float reach = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                                         std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
            const engine::Vec2 at = centre + d * reach;
            // Negating y turns the window direction into a counter-clockwise angle: straight down,
            // d = (0, 1), gives -90.
            angle_ = std::atan2(-d.y, d.x) * kDegrees;
            a->transform().setLocalEulerAngles({0, 0, angle_});
            show = placeAtScreenPoint(*a, at);
        }
    }
    engine::GameObject& obj = a->gameObject();
    if (obj.activeSelf() != show) obj.setActive(show);
}

}  // namespace match
