#pragma once
// Vector types and the rotation conventions of the engine: y up, z forward,
// angles in degrees at the API, Euler (x, y, z) applies z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

Quat quatIdentity();
// Euler angles in degrees -> rotation: z first, then x, then y (q = qy * qx * qz).
Quat fromEuler(const Vec3& degrees);
// The inverse of fromEuler; each angle in [0, 360).
Vec3 toEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) looks along dir with the given up; identity for a zero dir.
Quat lookRotation(const Vec3& dir, const Vec3& up = kUp);
float angleBetween(const Vec3& a, const Vec3& b);  // degrees, 0..180
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);  // degrees, -180..180
float deltaAngle(float current, float target);  // shortest difference, degrees
float repeat(float t, float length);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Quat slerp(const Quat& a, const Quat& b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerp(float a, float b, float t);
float clamp01(float v);
Vec3 clampMagnitude(const Vec3& v, float maxLength);

}  // namespace engine
