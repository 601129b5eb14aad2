#pragma once
// A navigation mesh: the ground an agent of a given size can walk, baked
// with Recast from static geometry, and path queries on it with Detour.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/nav/nav_geometry.hpp"

namespace engine {

struct NavBakeSettings {
    float agentRadius = 0.4f;     // m: walls are kept this far away
    float agentHeight = 1.8f;     // m: clearance needed overhead
    float agentMaxClimb = 0.4f;   // m: steps it walks up
    float agentMaxSlope = 45;     // degrees
    float cellSize = 0.3f;        // m: grid resolution across the ground
    float cellHeight = 0.2f;      // m: grid resolution upward
    int maxGridSide = 1200;       // cells: a larger area is baked coarser (a bake costs about its cell count)
    float minRegionArea = 3;      // m²: walkable islands smaller than this are dropped
    int threads = 0;              // tiles baked side by side; 0: up to four, as the machine has cores
    // Only this box is baked (endless planes are cut to it); none: the geometry's extent.
    std::optional<std::pair<Vec3, Vec3>> bounds;
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null when nothing walkable came out of it.
    static std::unique_ptr<NavMesh> bake(const NavGeometry& geometry, const NavBakeSettings& settings = {});
    static std::unique_ptr<NavMesh> bake(const Scene& scene, const NavBakeSettings& settings = {});
    static std::unique_ptr<NavMesh> bake(const GameObject& root, const NavBakeSettings& settings = {});

    // The corners of the shortest way from `from` to `to`, the last one the
    // reachable point nearest `to`; false when either end is off the mesh.
    bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
    // The point of the mesh nearest p within maxDistance (across and up/down).
    std::optional<Vec3> samplePosition(const Vec3& p, float maxDistance) const;
    // Whether p lies over the mesh's extent (with an agent's height of slack upward).
    bool covers(const Vec3& p) const;

    int polygonCount() const;
    const Vec3& boundsMin() const { return min_; }
    const Vec3& boundsMax() const { return max_; }
    const NavBakeSettings& settings() const { return settings_; }
    float cellSize() const { return cellSize_; }  // as baked, after any coarsening

private:
    struct Detour;
    NavMesh();
    bool nearest(const Vec3& p, const Vec3& halfExtents, unsigned& ref, Vec3& at) const;

    std::unique_ptr<Detour> dt_;
    NavBakeSettings settings_;
    Vec3 min_{0}, max_{0};
    float cellSize_ = 0;
    int polys_ = 0;
};

}  // namespace engine
