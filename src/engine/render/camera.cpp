/*
 * Turns a camera's pose and lens settings into matrices, and converts points between window pixels
 * and the world. The pixel rectangle comes first: its aspect feeds the projection, and its origin
 * and size map pixels to the -1..1 clip range and back. Nothing is cached, so each call sees the
 * current window size, transform and settings.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/services.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

Mat4 viewMatrixFor(const Mat4& cameraWorld) {
    // Scale is not part of a view: rebuild the pose from position and unit axes.
    Mat4 pose(1.0f);
    // Each axis needs a non-zero length, since normalizing a zero one gives NaN throughout the
    // view.
    pose[0] = Vec4(glm::normalize(Vec3(cameraWorld[0])), 0);
    pose[1] = Vec4(glm::normalize(Vec3(cameraWorld[1])), 0);
    pose[2] = Vec4(glm::normalize(Vec3(cameraWorld[2])), 0);
    pose[3] = cameraWorld[3];
    // A point 5 m ahead has z = 5 in the pose's space and -5 after the flip.
    const Mat4 flipZ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    return flipZ * glm::inverse(pose);
}

Camera::PixelRect Camera::pixelRect() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    PixelRect r;
    r.x = int(std::clamp(viewport.x, 0.0f, 1.0f) * w + 0.5f);
    r.y = int(std::clamp(viewport.y, 0.0f, 1.0f) * h + 0.5f);
    // The size is cut to what remains right of x: x 0.75 and width 0.5 in an 800 pixel window give
    // 600 and 200. At least one pixel is kept so that aspect() never divides by zero.
    r.width = std::max(1, int(std::clamp(viewport.width, 0.0f, 1.0f - std::clamp(viewport.x, 0.0f, 1.0f)) * w + 0.5f));
    r.height = std::max(1, int(std::clamp(viewport.height, 0.0f, 1.0f - std::clamp(viewport.y, 0.0f, 1.0f)) * h + 0.5f));
    return r;
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return float(r.width) / float(r.height);
}

Mat4 Camera::viewMatrix() const { return viewMatrixFor(transform().localToWorldMatrix()); }

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Mat4 Camera::projectionMatrix(float a) const {
    const float n = std::max(nearClip, 1e-4f);
    // Keeps far beyond near, as equal planes would divide by zero in the projection.
    const float f = std::max(farClip, n * 1.001f);
    if (orthographic) {
        const float h = orthographicSize, w = h * a;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), a, n, f);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const PixelRect r = pixelRect();
    const Vec4 eye = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix(float(r.width) / float(r.height)) * eye;
    // A point in the camera's own plane has w = 0 in perspective; the tiny substitute keeps the
    // division finite.
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    return {float(r.x) + (ndc.x * 0.5f + 0.5f) * float(r.width), float(r.y) + (0.5f - ndc.y * 0.5f) * float(r.height),
            -eye.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const ViewRay ray = screenPointToRay({screen.x, screen.y});
    if (orthographic) return ray.origin + ray.direction * (screen.z - nearClip);
    // screen.z is depth along forward, not length along the ray: 60 degrees off axis the cosine is
    // 0.5, so depth 10 needs 20 along the ray.
    const float along = glm::dot(ray.direction, glm::normalize(transform().forward()));
    return ray.origin + ray.direction * (screen.z / std::max(along, 1e-6f));
}

ViewRay Camera::screenPointToRay(const Vec2& pixel) const {
    const PixelRect r = pixelRect();
    const Vec2 ndc((pixel.x - float(r.x)) / float(r.width) * 2 - 1, 1 - (pixel.y - float(r.y)) / float(r.height) * 2);
    const Mat4 inv = glm::inverse(projectionMatrix(float(r.width) / float(r.height)) * viewMatrix());
    // Unprojects the pixel on the near (-1) and far (1) planes; the points are only usable after
    // dividing by w.
    Vec4 a = inv * Vec4(ndc, -1, 1), b = inv * Vec4(ndc, 1, 1);
    a /= a.w;
    b /= b.w;
    const Vec3 dir = glm::normalize(Vec3(b) - Vec3(a));
    // A perspective ray starts at the camera itself, an orthographic one on the near plane.
    return {orthographic ? Vec3(a) : transform().position(), dir};
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!Application::exists()) return out;
    for (RenderComponent* c : Renderer::current().registry().list(RenderKind::Camera))
        if (c->enabled) out.push_back(static_cast<Camera*>(c));
    // Stable, so equal depths keep the registry's order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // With several tagged cameras the lowest depth wins, because the list is already sorted.
    for (Camera* c : allCameras())
        if (c->gameObject().compareTag("MainCamera")) {
            best = c;
            break;
        }
    return best;
}

}  // namespace engine
