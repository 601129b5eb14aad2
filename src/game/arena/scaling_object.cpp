#include "game/arena/scaling_object.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace arena {

namespace {

// Vectors closer than this count as equal.
bool same(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(a - b) < 1e-5f; }

}  // namespace

void ScalingObject::start() {
    baseScale = transform().localScale();
    transform().setLocalScale(baseScale * startSize);
    currScale = startSize;
    targetScale = baseScale * startSize;
}

void ScalingObject::update() {
    engine::Transform& t = transform();
    t.setLocalScale(engine::moveTowards(t.localScale(), targetScale, speed * engine::Time::deltaTime()));
    // Both may fire in one frame: on the first one the factor drops and then
    // climbs again, so growth starts at once.
    if (same(t.localScale(), targetScale)) ChangeSize(false);
    if (same(t.localScale(), baseScale)) ChangeSize(true);
}

void ScalingObject::ChangeSize(bool bigger) {
    currScale += bigger ? 1.0f : -1.0f;
    currScale = std::clamp(currScale, minSize, maxSize);
    targetScale = baseScale * currScale;
}

}  // namespace arena
