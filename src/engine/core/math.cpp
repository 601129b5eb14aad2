/*
 * Converts between angles in degrees and glm quaternions, and supplies the clamped stepping and
 * blending for floats, vectors and rotations. Degrees become radians just before the glm or
 * trigonometric call and are scaled back on the way out. A zero axis or direction yields the
 * identity rotation instead of a division by zero.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDeg = 57.29577951308232f;
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360, which this turns into 0
    // to keep the range half open.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

Quat quatIdentity() { return Quat(1, 0, 0, 0); }

Quat fromEuler(const Vec3& d) {
    const Vec3 r = d / kDeg;
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vec3 toEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of qy*qx*qz; m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);  // -R(1,2)
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
        z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
    } else {  // gimbal lock: fold z into y
        // With x at 90 degrees the matrix holds just y - z, and at -90 just y + z, so (90, 30, 10)
        // comes back as about (90, 20, 0): the same rotation, other angles.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kDeg), wrap360(y * kDeg), wrap360(z * kDeg)};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-9f) return quatIdentity();
    return glm::angleAxis(degrees / kDeg, axis / len);
}

Quat lookRotation(const Vec3& dirIn, const Vec3& upIn) {
    const float len = glm::length(dirIn);
    if (len < 1e-9f) return quatIdentity();
    const Vec3 f = dirIn / len;
    Vec3 up = upIn;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {  // looking straight along up: pick another up
        up = std::abs(f.y) < 0.9f ? kUp : kForward;
        r = glm::cross(up, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN,
    // hence the clamp.
    return std::acos(std::clamp(glm::dot(a, b) / d, -1.0f, 1.0f)) * kDeg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float a = angleBetween(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // From 350 to 10, repeat turns -340 into 20; from 10 to 350 it gives 340, which becomes -20.
    // Exactly half a turn stays +180.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // Returning target itself avoids overshoot and rounding drift. The length test covers equal
    // points with a negative maxDelta, which would divide by zero below.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec3 clampMagnitude(const Vec3& v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

}  // namespace engine
