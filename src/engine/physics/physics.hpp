#pragma once
// Scene queries and world-wide settings of the running Application's physics.
// Every query first brings Bullet up to date with the scene (PhysicsWorld::sync),
// so objects moved or switched since the last step are seen where they are.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/layer_mask.hpp"

namespace engine {

class Collider;
class RigidBody;
class Transform;
class GameObject;

enum class QueryTriggerInteraction {
    UseGlobal,  // Physics::queriesHitTriggers() decides (true by default)
    Ignore,
    Collide,
};

struct RaycastHit {
    Vec3 point{0, 0, 0};             // world, metres
    Vec3 normal{0, 1, 0};            // world, unit, facing the ray's origin side
    float distance = 0;              // metres from the origin along the ray
    Collider* collider = nullptr;    // the collider hit
    RigidBody* rigidbody = nullptr;  // its body, null for a static collider
    Transform* transform = nullptr;  // the body's transform, else the collider's
    GameObject& gameObject() const;  // transform's object
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = LayerMask::kEverything;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    // The closest collider along the ray (direction need not be unit length;
    // a zero direction hits nothing). The pointers stay valid until the
    // object is destroyed; keep Refs for longer.
    static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                             std::uint32_t layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept along the ray: the first collider it touches.
    // Colliders overlapping the sphere at the start are not reported.
    static std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance = kInfinity,
                                                std::uint32_t layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once (colliders of
    // one body are reported one by one).
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix (symmetric; all pairs collide at first).
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    static Vec3 gravity();                 // m/s², (0, -9.81, 0) at first
    static void setGravity(const Vec3& g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
    // Pushes every Transform change to Bullet now (queries do this themselves).
    static void syncTransforms();
};

}  // namespace engine
