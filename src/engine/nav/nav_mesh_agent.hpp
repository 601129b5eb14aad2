#pragma once
// Walks its object to a destination: along a path on the navigation mesh
// under it, or straight at the destination where no mesh is baked. Moves the
// transform, a kinematic body by movePosition, or a dynamic body by its
// horizontal velocity (gravity keeps the vertical).
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/script.hpp"

namespace engine {

class NavMeshAgent : public Script {
public:
    float speed = 3.5f;          // top speed, m/s
    float angularSpeed = 120;    // turn rate, degrees/s
    float acceleration = 8;      // m/s², speeding up and braking
    float stoppingDistance = 0;  // arrives this far (along the path) from the destination
    bool autoBraking = true;     // slow down so as to halt at the stopping distance
    bool updateRotation = true;  // turn the object to face where it walks

    // Plans a way to `target` on the mesh of the active NavMeshSurface under
    // the agent: the path ends at the reachable point nearest the target;
    // false (and no path) when the agent or the target is too far off it.
    // Where no mesh lies under the agent it heads straight for the target.
    bool setDestination(const Vec3& target);
    void resetPath();

    // A path is held until the agent arrives within stoppingDistance.
    bool hasPath() const { return hasPath_; }
    // Along the rest of the last path planned (also once arrived); 0 without one.
    float remainingDistance() const;
    const Vec3& destination() const { return destination_; }
    Vec3 velocity() const { return velocity_; }
    // The path's corners still ahead, the last being the destination.
    std::vector<Vec3> corners() const;
    bool onNavMesh() const { return onMesh_; }  // the path held was planned on a mesh

    void update() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    void step(float dt);
    Vec3 position() const;
    float remainingFrom(const Vec3& p) const;

    std::vector<Vec3> path_;
    std::size_t next_ = 0;  // index of the corner walked to
    Vec3 destination_{0, 0, 0};
    bool hasPath_ = false;
    float currentSpeed_ = 0;
    Vec3 velocity_{0, 0, 0};
    bool onMesh_ = false;
};

}  // namespace engine
